#include "dialogue/graph/GraphLookups.h"

#include "dialogue/graph/DialogueContainerSO.h"

namespace COLLOQUY {

const BaseNodeData* FindNodeByGuid(const DialogueContainerSO& graph, const std::string& guid) {
    for (const BaseNodeData* node : graph.AllNodes())
        if (node->NodeGuid == guid) return node;
    return nullptr;
}

const BaseNodeData* FindNextNode(const DialogueContainerSO& graph, const BaseNodeData& node) {
    for (const NodeLinkData& link : graph.NodeLinkDatas)
        if (link.BaseNodeGuid == node.NodeGuid) return FindNodeByGuid(graph, link.TargetNodeGuid);
    return nullptr;
}

}  // namespace COLLOQUY
