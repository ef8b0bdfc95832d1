/*
 * Loads a dialogue graph into one list per node kind, plus the links, and offers the nodes of all
 * kinds together as base pointers. AllNodes builds a new vector on each call, grouped by kind in a
 * fixed order, and leaves the links out. A node kind added later needs a line both in AllNodes and
 * in the file reader.
 */
#include "dialogue/DialogueContainerSO.h"

#include "dialogue/DialogueAssetReaders.h"
#include "dialogue/DialogueRecordCodecs.h"

namespace COLLOQUY {

namespace {
template <class Node>
void Append(std::vector<const BaseNodeData*>& out, const std::vector<Node>& nodes) {
    // Stores the address of the element in the container's own vector, so the pointers hold only
    // until that vector reallocates or the container is destroyed.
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

DialogueAssetRead<DialogueContainerSO> ReadDialogueContainerFile(
    const std::filesystem::path& file) {
    return ReadDialogueAssetFile<DialogueContainerSO>(
        file, [](JsonFields& f, DialogueContainerSO& d) {
            f.Optional("NodeLinkDatas", d.NodeLinkDatas);
            f.Optional("DialogueChoiceNodeDatas", d.DialogueChoiceNodeDatas);
            f.Optional("DialogueNodeDatas", d.DialogueNodeDatas);
            f.Optional("TimerChoiceNodeDatas", d.TimerChoiceNodeDatas);
            f.Optional("EndNodeDatas", d.EndNodeDatas);
            f.Optional("EventNodeDatas", d.EventNodeDatas);
            f.Optional("StartNodeDatas", d.StartNodeDatas);
            f.Optional("RandomNodeDatas", d.RandomNodeDatas);
            f.Optional("CommandNodeDatas", d.CommandNodeDatas);
        });
}

std::unique_ptr<DialogueContainerSO> DialogueContainerSO::LoadAsset(
    const std::filesystem::path& file) {
    return TakeOrThrow(ReadDialogueContainerFile(file));
}

}  // namespace COLLOQUY
