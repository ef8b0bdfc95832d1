#pragma once

#include <string>

#include "dialogue/BaseNodeData.h"

namespace COLLOQUY {

// Where a dialogue begins; its one outgoing link leads to the first line.
struct StartNodeData : BaseNodeData {
    std::string startID;
};

}  // namespace COLLOQUY
