#pragma once

#include <string>

#include "dialogue/graph/NodeRecords.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflector.h"

namespace COLLOQUY {

class DialogueContainerSO;

// The lookups that turn a GUID, a port or a link into the next node of the graph in
// `dialogueContainer`. Each scans the container's AllNodes afresh; the first match wins and GUIDs
// compare exactly. No container, or no match, gives null.
class DialogueGetData : public Component {
public:
    const DialogueContainerSO* dialogueContainer = nullptr;

    const BaseNodeData* GetNodeByGuid(const std::string& _targetNodeGuid) const;
    const BaseNodeData* GetNodeByNodePort(const DialogueNodePort& _nodePort) const;
    // Along the first link of NodeLinkDatas that leaves the node; later links from it never count.
    const BaseNodeData* GetNextNode(const BaseNodeData& _baseNodeData) const;

    static void Reflect(Reflector<DialogueGetData>& r);
};

}  // namespace COLLOQUY
