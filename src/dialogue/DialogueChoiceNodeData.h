#pragma once

#include "dialogue/SpokenNodeData.h"

namespace COLLOQUY {

// A line with answers: the line shows for `Duration`, then each port is offered as an answer.
struct DialogueChoiceNodeData : SpokenNodeData {};

}  // namespace COLLOQUY
