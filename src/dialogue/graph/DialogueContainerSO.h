#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dialogue/graph/NodeRecords.h"
#include "platform/assets/Assets.h"

namespace COLLOQUY {

// A dialogue graph: node records in one list per kind and the links between them, joined by
// GUIDs. Loaded from a file under assets/ (docs/dialogue-format.md) and never changed after.
class DialogueContainerSO : public Asset {
public:
    static constexpr std::string_view kTypeName = "DialogueContainerSO";

    std::vector<NodeLinkData> NodeLinkDatas;
    std::vector<DialogueChoiceNodeData> DialogueChoiceNodeDatas;
    std::vector<DialogueNodeData> DialogueNodeDatas;
    std::vector<TimerChoiceNodeData> TimerChoiceNodeDatas;
    std::vector<EndNodeData> EndNodeDatas;
    std::vector<EventNodeData> EventNodeDatas;
    std::vector<StartNodeData> StartNodeDatas;
    std::vector<RandomNodeData> RandomNodeDatas;
    std::vector<CommandNodeData> CommandNodeDatas;

    // Every node, built afresh at each call in the order GUID lookups scan: lines, choices, timer
    // choices, ends, events, starts, randoms, commands. That order (not the declared one) decides
    // which node wins when two share a GUID.
    std::vector<const BaseNodeData*> AllNodes() const;

    // The first node of AllNodes with the GUID, and the index of the first link leaving it
    // (-1 if none), in constant time: the index is built on the first lookup and again whenever
    // a list has changed size or place since, so a graph of any length is walked and checked in
    // linear time.
    const BaseNodeData* NodeByGuid(const std::string& guid) const;
    long FirstLinkFrom(const std::string& guid) const;

    // Dialogues are named by their path under assets/, "dialogues/Greeting.json".
    static std::string AssetPath(std::string_view name) { return std::string(name); }
    static std::unique_ptr<DialogueContainerSO> LoadAsset(const std::filesystem::path& file);

private:
    // What the index was built from: every list's size and first element.
    std::vector<std::pair<const void*, size_t>> Shape() const;
    void Index() const;

    mutable std::vector<std::pair<const void*, size_t>> indexedShape;
    mutable std::unordered_map<std::string, const BaseNodeData*> nodesByGuid;
    mutable std::unordered_map<std::string, long> firstLinkFrom;
};

}  // namespace COLLOQUY
