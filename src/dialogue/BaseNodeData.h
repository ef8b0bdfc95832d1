#pragma once

#include <string>

#include "platform/math/Vector.h"

namespace COLLOQUY {

// What every node of a dialogue graph has: the GUID that lookups and links use, and its place on
// the authoring canvas (kept for the authoring tool only). The node kinds derive from it.
struct BaseNodeData {
    BaseNodeData() = default;
    BaseNodeData(const BaseNodeData&) = default;
    BaseNodeData(BaseNodeData&&) = default;
    BaseNodeData& operator=(const BaseNodeData&) = default;
    BaseNodeData& operator=(BaseNodeData&&) = default;
    virtual ~BaseNodeData() = default;

    std::string NodeGuid;
    Vector2 Position{0.0f, 0.0f};
};

}  // namespace COLLOQUY
