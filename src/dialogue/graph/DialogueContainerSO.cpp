#include "dialogue/graph/DialogueContainerSO.h"

#include "dialogue/loading/DialogueAssetReaders.h"
#include "dialogue/loading/DialogueFieldCodecs.h"

namespace COLLOQUY {

namespace {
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

}  // namespace COLLOQUY
