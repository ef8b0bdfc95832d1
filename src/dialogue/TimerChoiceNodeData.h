#pragma once

#include "dialogue/SpokenNodeData.h"

namespace COLLOQUY {

// Answers with a countdown of `time` seconds; the runner does not run it.
struct TimerChoiceNodeData : SpokenNodeData {
    float time = 0.0f;
};

}  // namespace COLLOQUY
