#pragma once

#include <vector>

#include "dialogue/BaseNodeData.h"
#include "dialogue/DialogueNodePort.h"

namespace COLLOQUY {

// A node meant to branch at random through its ports; the runner does not run it.
struct RandomNodeData : BaseNodeData {
    std::vector<DialogueNodePort> DialogueNodePorts;
};

}  // namespace COLLOQUY
