/*
 * Decides which node follows the one just handled. Starts and lines follow their first leaving
 * link, answers carry their target themselves, and ends may return to an earlier node.
 */
#include "dialogue/graph/GraphWalk.h"

#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/graph/GraphLookups.h"

namespace COLLOQUY {

const BaseNodeData* AfterStart(const DialogueContainerSO& graph, size_t index) {
    if (index >= graph.StartNodeDatas.size()) return nullptr;
    return FindNextNode(graph, graph.StartNodeDatas[index]);
}

// The start node actually reached is not passed in, as index 0 is used for all of them.
const BaseNodeData* AfterReachedStart(const DialogueContainerSO& graph) {
    return AfterStart(graph, 0);
}

const BaseNodeData* AfterLine(const DialogueContainerSO& graph, const DialogueNodeData& line) {
    return FindNextNode(graph, line);
}

// The target comes from the port's own GUID; the link list is not consulted.
const BaseNodeData* AfterAnswer(const DialogueContainerSO& graph, const DialogueNodePort& answer) {
    return FindNodeByGuid(graph, answer.InputGuid);
}

const BaseNodeData* AfterEnd(const DialogueContainerSO& graph, const EndNodeData& end,
                             const BaseNodeData* current, const BaseNodeData* last) {
    // With line A as `last` and line B as `current`, Repeat gives B and GoBack gives A.
    switch (end.EndNodeType) {
        case EndNodeType::Repeat:
            return current ? FindNodeByGuid(graph, current->NodeGuid) : nullptr;
        case EndNodeType::GoBack:
            return last ? FindNodeByGuid(graph, last->NodeGuid) : nullptr;
        case EndNodeType::End:
        case EndNodeType::ReturnToStart:
            break;
    }
    return nullptr;
}

}  // namespace COLLOQUY
