#pragma once

#include <cstddef>

#include "dialogue/graph/NodeRecords.h"

namespace COLLOQUY {

class DialogueContainerSO;

// A node of a kind the runner does not run (timer choice, random, event, command): a dialogue
// that reaches one stalls there.
struct UnrunNode {
    const BaseNodeData& node;
    const char* kind;  // "timer choice", "random", …
};

// The one place that tells node kinds apart, shared by the runner and the content check so that
// both walk a graph the same way. Calls `visit` with the node as a StartNodeData,
// DialogueNodeData, DialogueChoiceNodeData or EndNodeData, or as an UnrunNode.
template <class Visitor>
decltype(auto) VisitNode(const BaseNodeData& node, Visitor&& visit) {
    if (const auto* start = dynamic_cast<const StartNodeData*>(&node)) return visit(*start);
    if (const auto* line = dynamic_cast<const DialogueNodeData*>(&node)) return visit(*line);
    if (const auto* choice = dynamic_cast<const DialogueChoiceNodeData*>(&node))
        return visit(*choice);
    if (const auto* end = dynamic_cast<const EndNodeData*>(&node)) return visit(*end);
    if (dynamic_cast<const TimerChoiceNodeData*>(&node)) return visit(UnrunNode{node, "timer choice"});
    if (dynamic_cast<const RandomNodeData*>(&node)) return visit(UnrunNode{node, "random"});
    if (dynamic_cast<const EventNodeData*>(&node)) return visit(UnrunNode{node, "event"});
    return visit(UnrunNode{node, "command"});
}

// The steps of a walk. Each gives the node the walk goes on to, or null where it stalls.
//
// From the start node at `index`: along its first leaving link.
const BaseNodeData* AfterStart(const DialogueContainerSO& graph, size_t index);
// From a start node reached inside a walk: whichever it is, along the first start node's link.
const BaseNodeData* AfterReachedStart(const DialogueContainerSO& graph);
// From a line, once it is done: along its first leaving link.
const BaseNodeData* AfterLine(const DialogueContainerSO& graph, const DialogueNodeData& line);
// From a choice, by the answer picked.
const BaseNodeData* AfterAnswer(const DialogueContainerSO& graph, const DialogueNodePort& answer);
// From Repeat or GoBack: the line or choice on screen (`current`) or the one before it (`last`)
// again, looked up by its GUID in this graph; null for End, ReturnToStart and a missing line.
const BaseNodeData* AfterEnd(const DialogueContainerSO& graph, const EndNodeData& end,
                             const BaseNodeData* current, const BaseNodeData* last);

}  // namespace COLLOQUY
