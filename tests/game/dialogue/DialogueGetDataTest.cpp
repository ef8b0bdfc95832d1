/*
 * Looks up nodes in small dialogue graphs by GUID, by link and by port, and checks which one wins
 * when several could match. A graph keeps a separate list for each kind of node and one list of
 * links; AllNodes joins the node lists in a fixed order, and lookups follow that order. Following
 * a link takes the first one that leaves the node and then searches for its target. Results are
 * compared as addresses, so they must be the stored nodes themselves and not copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/DialogueGetData.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "game/GameTypes.h"
#include "platform/scene/World.h"

using namespace COLLOQUY;

namespace {

// Makes a node of the given kind with its GUID set and the rest at defaults, so tests can fill a
// list in one expression.
template <class Node>
Node Made(const std::string& guid) {
    Node n;
    n.NodeGuid = guid;
    return n;
}

class DialogueGetDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        lookups = &world.CreateObject("runner").AddComponent<DialogueGetData>();
        // The component borrows the fixture's graph, so nodes and links added later in a test are
        // seen without setting it again.
        lookups->dialogueContainer = &graph;
    }
    // Appends to the end of the list. The order of calls matters, because the first link leaving a
    // node is the one followed.
    void Link(std::string from, std::string to) {
        graph.NodeLinkDatas.push_back({std::move(from), std::move(to)});
    }

    World world;
    DialogueContainerSO graph;
    DialogueGetData* lookups = nullptr;
};

TEST(DialogueContainerSO, FreshContainerHasNoNodes) {
    DialogueContainerSO graph;
    EXPECT_TRUE(graph.NodeLinkDatas.empty());
    EXPECT_TRUE(graph.DialogueChoiceNodeDatas.empty());
    EXPECT_TRUE(graph.DialogueNodeDatas.empty());
    EXPECT_TRUE(graph.TimerChoiceNodeDatas.empty());
    EXPECT_TRUE(graph.EndNodeDatas.empty());
    EXPECT_TRUE(graph.EventNodeDatas.empty());
    EXPECT_TRUE(graph.StartNodeDatas.empty());
    EXPECT_TRUE(graph.RandomNodeDatas.empty());
    EXPECT_TRUE(graph.CommandNodeDatas.empty());
    EXPECT_TRUE(graph.AllNodes().empty());
}

TEST(DialogueContainerSO, AllNodesListsKindsInLookupOrderNotDeclaredOrder) {
    DialogueContainerSO graph;
    // Filled in declared order, two of each kind, so both the order of kinds and the order
    // within a kind show.
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        // Choices are pushed before lines here, while AllNodes must list lines first; an answer in
        // declared order would fail the comparison below.
        graph.DialogueChoiceNodeDatas.push_back(Made<DialogueChoiceNodeData>("choice" + n));
        graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("line" + n));
        graph.TimerChoiceNodeDatas.push_back(Made<TimerChoiceNodeData>("timer" + n));
        graph.EndNodeDatas.push_back(Made<EndNodeData>("end" + n));
        graph.EventNodeDatas.push_back(Made<EventNodeData>("event" + n));
        graph.StartNodeDatas.push_back(Made<StartNodeData>("start" + n));
        graph.RandomNodeDatas.push_back(Made<RandomNodeData>("random" + n));
        graph.CommandNodeDatas.push_back(Made<CommandNodeData>("command" + n));
    }
    std::vector<std::string> guids;
    for (const BaseNodeData* n : graph.AllNodes()) guids.push_back(n->NodeGuid);
    EXPECT_EQ(guids,
              (std::vector<std::string>{"line0", "line1", "choice0", "choice1", "timer0", "timer1",
                                        "end0", "end1", "event0", "event1", "start0", "start1",
                                        "random0", "random1", "command0", "command1"}));
    // Built afresh: a node added later shows at the next call.
    graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("line2"));
    // Eight kinds with two nodes each make 16, and the new line makes 17. It lands at index 2,
    // right after the other lines and ahead of the choices.
    EXPECT_EQ(graph.AllNodes().size(), 17u);
    EXPECT_EQ(graph.AllNodes()[2]->NodeGuid, "line2");
}

TEST_F(DialogueGetDataTest, WalksStartToLineToEnd) {
    graph.StartNodeDatas.push_back(Made<StartNodeData>("s"));
    graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("l"));
    graph.EndNodeDatas.push_back(Made<EndNodeData>("e"));
    // The links are added in the reverse of the walking order, so they have to be matched by their
    // source and not by position.
    Link("l", "e");
    Link("s", "l");
    // The pointer aims into the graph's vector, so all nodes are added before the walk; a later
    // push could move them.
    const BaseNodeData* line = lookups->GetNextNode(graph.StartNodeDatas[0]);
    EXPECT_EQ(line, &graph.DialogueNodeDatas[0]);
    EXPECT_EQ(lookups->GetNextNode(*line), &graph.EndNodeDatas[0]);
    // No link leaves the end node, and that gives null, not an error.
    EXPECT_EQ(lookups->GetNextNode(graph.EndNodeDatas[0]), nullptr);
}

TEST_F(DialogueGetDataTest, OnlyTheFirstLinkLeavingANodeCounts) {
    graph.StartNodeDatas.push_back(Made<StartNodeData>("s"));
    graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("a"));
    graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("b"));
    // This link leaves another node, so it has to be passed over although it comes first in the
    // list.
    Link("a", "b");
    Link("s", "b");
    Link("s", "a");
    // The answer is "b", the target of the first link from "s", even though "a" stands earlier
    // among the nodes. Link order decides, not node order.
    EXPECT_EQ(lookups->GetNextNode(graph.StartNodeDatas[0]), &graph.DialogueNodeDatas[1]);
}

TEST_F(DialogueGetDataTest, FirstLinkToAMissingGuidGivesNoneEvenWithAGoodLinkAfter) {
    graph.StartNodeDatas.push_back(Made<StartNodeData>("s"));
    graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("a"));
    Link("s", "nowhere");
    Link("s", "a");
    // The search does not move on to the second link: the first one is chosen by its source alone,
    // and its missing target then ends the lookup.
    EXPECT_EQ(lookups->GetNextNode(graph.StartNodeDatas[0]), nullptr);
}

TEST_F(DialogueGetDataTest, SharedGuidFindsTheNodeEarlierInLookupOrder) {
    // Each kind shares the GUID "x" with every kind after it in AllNodes order; removing the
    // winner each time shows who wins next.
    graph.CommandNodeDatas.push_back(Made<CommandNodeData>("x"));
    graph.RandomNodeDatas.push_back(Made<RandomNodeData>("x"));
    graph.StartNodeDatas.push_back(Made<StartNodeData>("x"));
    graph.EventNodeDatas.push_back(Made<EventNodeData>("x"));
    graph.EndNodeDatas.push_back(Made<EndNodeData>("x"));
    graph.TimerChoiceNodeDatas.push_back(Made<TimerChoiceNodeData>("x"));
    graph.DialogueChoiceNodeDatas.push_back(Made<DialogueChoiceNodeData>("x"));
    graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("x"));
    // A second line with the same GUID shows that within one kind the earlier entry wins.
    graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("x"));

    EXPECT_EQ(lookups->GetNodeByGuid("x"), &graph.DialogueNodeDatas[0]);
    // Emptying a list takes its kind out of the running, and the next kind in order has to take
    // over. The steps repeat this until commands, the last kind, are left.
    graph.DialogueNodeDatas.clear();
    EXPECT_EQ(lookups->GetNodeByGuid("x"), &graph.DialogueChoiceNodeDatas[0]);
    graph.DialogueChoiceNodeDatas.clear();
    EXPECT_EQ(lookups->GetNodeByGuid("x"), &graph.TimerChoiceNodeDatas[0]);
    graph.TimerChoiceNodeDatas.clear();
    EXPECT_EQ(lookups->GetNodeByGuid("x"), &graph.EndNodeDatas[0]);
    graph.EndNodeDatas.clear();
    EXPECT_EQ(lookups->GetNodeByGuid("x"), &graph.EventNodeDatas[0]);
    graph.EventNodeDatas.clear();
    EXPECT_EQ(lookups->GetNodeByGuid("x"), &graph.StartNodeDatas[0]);
    graph.StartNodeDatas.clear();
    EXPECT_EQ(lookups->GetNodeByGuid("x"), &graph.RandomNodeDatas[0]);
    graph.RandomNodeDatas.clear();
    EXPECT_EQ(lookups->GetNodeByGuid("x"), &graph.CommandNodeDatas[0]);
}

TEST_F(DialogueGetDataTest, GuidsCompareExactly) {
    graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("Node-A"));
    // A different case or a trailing space makes a different GUID; nothing is folded or trimmed.
    EXPECT_EQ(lookups->GetNodeByGuid("node-a"), nullptr);
    EXPECT_EQ(lookups->GetNodeByGuid("Node-A "), nullptr);
    EXPECT_EQ(lookups->GetNodeByGuid("Node-A"), &graph.DialogueNodeDatas[0]);
    EXPECT_EQ(lookups->GetNodeByGuid(""), nullptr);
}

TEST_F(DialogueGetDataTest, PortLeadsStraightToTheNodeItNames) {
    graph.EndNodeDatas.push_back(Made<EndNodeData>("end"));
    // The graph holds no links at all, so the port's own InputGuid must be what leads to the node.
    DialogueNodePort port;
    port.InputGuid = "end";
    EXPECT_EQ(lookups->GetNodeByNodePort(port), &graph.EndNodeDatas[0]);
    port.InputGuid = "gone";
    // A port naming an absent node gives null, the same answer as a broken link.
    EXPECT_EQ(lookups->GetNodeByNodePort(port), nullptr);
}

TEST_F(DialogueGetDataTest, NoContainerFindsNothing) {
    graph.StartNodeDatas.push_back(Made<StartNodeData>("s"));
    graph.DialogueNodeDatas.push_back(Made<DialogueNodeData>("l"));
    Link("s", "l");
    // Node and link are both present, so the missing container is the sole reason for finding
    // nothing. The start node passed below still lives in the fixture's graph.
    lookups->dialogueContainer = nullptr;
    EXPECT_EQ(lookups->GetNodeByGuid("l"), nullptr);
    EXPECT_EQ(lookups->GetNextNode(graph.StartNodeDatas[0]), nullptr);
}

}  // namespace
