/*
 * Answers GUID lookups on a dialogue graph from two hash maps that are filled lazily. Each lookup
 * first calls Index, which compares the lists' current shape with the one last indexed and
 * rebuilds both maps if they differ. The maps are mutable, so even const lookups may write to
 * them.
 */
#include "dialogue/graph/DialogueContainerSO.h"

#include "dialogue/loading/DialogueAssetReaders.h"
#include "dialogue/loading/DialogueFieldCodecs.h"

namespace COLLOQUY {

namespace {
// Stores addresses of the list's own elements, so the pointers hold only until that list
// reallocates.
template <class Node>
void Append(std::vector<const BaseNodeData*>& out, const std::vector<Node>& nodes) {
    for (const Node& n : nodes) out.push_back(&n);
}
}  // namespace

std::vector<const BaseNodeData*> DialogueContainerSO::AllNodes() const {
    std::vector<const BaseNodeData*> all;
    Append(all, DialogueNodeDatas);
    Append(all, DialogueChoiceNodeDatas);
    Append(all, TimerChoiceNodeDatas);
    Append(all, EndNodeDatas);
    Append(all, EventNodeDatas);
    Append(all, StartNodeDatas);
    Append(all, RandomNodeDatas);
    Append(all, CommandNodeDatas);
    return all;
}

std::vector<std::pair<const void*, size_t>> DialogueContainerSO::Shape() const {
    auto of = [](const auto& list) {
        return std::pair<const void*, size_t>(list.data(), list.size());
    };
    return {of(NodeLinkDatas),        of(DialogueNodeDatas), of(DialogueChoiceNodeDatas),
            of(TimerChoiceNodeDatas), of(EndNodeDatas),      of(EventNodeDatas),
            of(StartNodeDatas),       of(RandomNodeDatas),   of(CommandNodeDatas)};
}

// Only list addresses and sizes are compared, so changing a GUID in place does not trigger a
// rebuild.
void DialogueContainerSO::Index() const {
    auto shape = Shape();
    if (shape == indexedShape) return;
    nodesByGuid.clear();
    firstLinkFrom.clear();
    // emplace keeps the entry already there, so the first node in AllNodes order wins a shared
    // GUID. Likewise, if links 0 and 3 both leave one node, its entry stays 0.
    for (const BaseNodeData* node : AllNodes()) nodesByGuid.emplace(node->NodeGuid, node);
    for (size_t i = 0; i < NodeLinkDatas.size(); ++i)
        firstLinkFrom.emplace(NodeLinkDatas[i].BaseNodeGuid, static_cast<long>(i));
    // Recorded last, once both maps are filled from these lists.
    indexedShape = std::move(shape);
}

const BaseNodeData* DialogueContainerSO::NodeByGuid(const std::string& guid) const {
    Index();
    auto it = nodesByGuid.find(guid);
    return it == nodesByGuid.end() ? nullptr : it->second;
}

long DialogueContainerSO::FirstLinkFrom(const std::string& guid) const {
    Index();
    auto it = firstLinkFrom.find(guid);
    return it == firstLinkFrom.end() ? -1 : it->second;
}

}  // namespace COLLOQUY
