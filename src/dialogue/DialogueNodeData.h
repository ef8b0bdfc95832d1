#pragma once

#include "dialogue/SpokenNodeData.h"

namespace COLLOQUY {

// A line: the speaker says it, and after `Duration` (or a skip) the dialogue follows the link
// that leaves the node.
struct DialogueNodeData : SpokenNodeData {};

}  // namespace COLLOQUY
