#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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

    // Dialogues are named by their path under assets/, "dialogues/Greeting.json".
    static std::string AssetPath(std::string_view name) { return std::string(name); }
    static std::unique_ptr<DialogueContainerSO> LoadAsset(const std::filesystem::path& file);
};

}  // namespace COLLOQUY
