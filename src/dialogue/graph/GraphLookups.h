#pragma once

#include <string>

namespace COLLOQUY {

struct BaseNodeData;
class DialogueContainerSO;

// The graph's lookups, shared by the runner's base and the content check so that both walk a
// graph the same way. The first node of AllNodes with the GUID, compared exactly; null if none.
const BaseNodeData* FindNodeByGuid(const DialogueContainerSO& graph, const std::string& guid);
// The target of the first link of NodeLinkDatas that leaves `node`; null if none leaves it or
// its target is missing.
const BaseNodeData* FindNextNode(const DialogueContainerSO& graph, const BaseNodeData& node);

}  // namespace COLLOQUY
