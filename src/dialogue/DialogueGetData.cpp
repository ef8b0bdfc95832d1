/*
 * Answers node lookups on the graph a component refers to. The searches take the container by
 * reference, so each entry point checks the pointer first and gives null without one.
 */
#include "dialogue/DialogueGetData.h"

#include "dialogue/graph/GraphLookups.h"
#include "dialogue/loading/DialogueFieldCodecs.h"

namespace COLLOQUY {

const BaseNodeData* DialogueGetData::GetNodeByGuid(const std::string& _targetNodeGuid) const {
    return dialogueContainer ? FindNodeByGuid(*dialogueContainer, _targetNodeGuid) : nullptr;
}

const BaseNodeData* DialogueGetData::GetNodeByNodePort(const DialogueNodePort& _nodePort) const {
    // InputGuid is the node the answer leads to; OutputGuid only identifies the port.
    return GetNodeByGuid(_nodePort.InputGuid);
}

const BaseNodeData* DialogueGetData::GetNextNode(const BaseNodeData& _baseNodeData) const {
    return dialogueContainer ? FindNextNode(*dialogueContainer, _baseNodeData) : nullptr;
}

void DialogueGetData::Reflect(Reflector<DialogueGetData>& r) {
    r.Field("dialogueContainer", &DialogueGetData::dialogueContainer);
}

}  // namespace COLLOQUY
