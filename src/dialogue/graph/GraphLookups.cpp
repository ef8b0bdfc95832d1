/*
 * Joins nodes through the graph's index: a node's GUID gives its first link, and that link's
 * target GUID gives the next node.
 */
#include "dialogue/graph/GraphLookups.h"

#include "dialogue/graph/DialogueContainerSO.h"

namespace COLLOQUY {

const BaseNodeData* FindNodeByGuid(const DialogueContainerSO& graph, const std::string& guid) {
    return graph.NodeByGuid(guid);
}

const BaseNodeData* FindNextNode(const DialogueContainerSO& graph, const BaseNodeData& node) {
    // The link's position must be tested before the cast, since -1 would become a huge index.
    const long link = graph.FirstLinkFrom(node.NodeGuid);
    return link < 0
               ? nullptr
               : graph.NodeByGuid(graph.NodeLinkDatas[static_cast<size_t>(link)].TargetNodeGuid);
}

}  // namespace COLLOQUY
