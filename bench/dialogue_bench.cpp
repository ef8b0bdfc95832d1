// Walking a long dialogue graph from its start to its end, one FindNextNode a step, beside the
// same walk done by scanning the node and link lists at every step (how lookups worked before
// they were indexed). The graph is a chain of lines, as long as the argument.
#include <benchmark/benchmark.h>

#include <string>

#include "Paired.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/graph/GraphLookups.h"

using namespace COLLOQUY;

namespace {

void MakeChain(DialogueContainerSO& graph, int lines) {
    graph.DialogueNodeDatas.resize(static_cast<size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        graph.DialogueNodeDatas[static_cast<size_t>(i)].NodeGuid = "n" + std::to_string(i);
        if (i + 1 < lines)
            graph.NodeLinkDatas.push_back({"n" + std::to_string(i), "n" + std::to_string(i + 1)});
    }
}

// The reference: every lookup scans, as it did before the index.
const BaseNodeData* ScanNext(const DialogueContainerSO& graph, const BaseNodeData& node) {
    for (const NodeLinkData& link : graph.NodeLinkDatas)
        if (link.BaseNodeGuid == node.NodeGuid) {
            for (const BaseNodeData* n : graph.AllNodes())
                if (n->NodeGuid == link.TargetNodeGuid) return n;
            return nullptr;
        }
    return nullptr;
}

template <class Next>
int Walk(const DialogueContainerSO& graph, Next next) {
    int steps = 0;
    for (const BaseNodeData* n = &graph.DialogueNodeDatas.front(); n; n = next(graph, *n)) ++steps;
    return steps;
}

void BM_WalkALongChain(benchmark::State& state) {
    DialogueContainerSO graph;
    MakeChain(graph, static_cast<int>(state.range(0)));
    Paired(
        state, [&] { benchmark::DoNotOptimize(Walk(graph, FindNextNode)); },
        [&] { benchmark::DoNotOptimize(Walk(graph, ScanNext)); });
}

}  // namespace

BENCHMARK(BM_WalkALongChain)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
