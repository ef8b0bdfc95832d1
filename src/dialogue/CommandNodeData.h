#pragma once

#include <string>

#include "dialogue/BaseNodeData.h"

namespace COLLOQUY {

// A node carrying a command string for the game; the runner does not run it.
struct CommandNodeData : BaseNodeData {
    std::string commmand;  // spelled so in every stored graph
};

}  // namespace COLLOQUY
