#include "dialogue/DialogueGetData.h"

#include "dialogue/DialogueAssetFields.h"
#include "dialogue/DialogueContainerSO.h"

namespace COLLOQUY {

const BaseNodeData* DialogueGetData::GetNodeByGuid(const std::string& _targetNodeGuid) const {
    if (!dialogueContainer) return nullptr;
    for (const BaseNodeData* node : dialogueContainer->AllNodes())
        if (node->NodeGuid == _targetNodeGuid) return node;
    return nullptr;
}

const BaseNodeData* DialogueGetData::GetNodeByNodePort(const DialogueNodePort& _nodePort) const {
    return GetNodeByGuid(_nodePort.InputGuid);
}

const BaseNodeData* DialogueGetData::GetNextNode(const BaseNodeData& _baseNodeData) const {
    if (!dialogueContainer) return nullptr;
    for (const NodeLinkData& link : dialogueContainer->NodeLinkDatas)
        if (link.BaseNodeGuid == _baseNodeData.NodeGuid) return GetNodeByGuid(link.TargetNodeGuid);
    return nullptr;
}

void DialogueGetData::Reflect(Reflector<DialogueGetData>& r) {
    r.Field("dialogueContainer", &DialogueGetData::dialogueContainer);
}

}  // namespace COLLOQUY
