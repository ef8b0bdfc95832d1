#pragma once

#include <string>

namespace COLLOQUY {

// A directed link of the graph, from one node's GUID to another's.
struct NodeLinkData {
    std::string BaseNodeGuid;
    std::string TargetNodeGuid;
};

}  // namespace COLLOQUY
