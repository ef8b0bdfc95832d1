#pragma once

#include <vector>

#include "dialogue/BaseNodeData.h"

namespace COLLOQUY {

class DialogueEventSO;

struct EventAssetData {
    const COLLOQUY::DialogueEventSO* DialogueEventSO = nullptr;
};

// A node listing dialogue events to run; the runner does not run it.
struct EventNodeData : BaseNodeData {
    std::vector<EventAssetData> EventAssets;
};

}  // namespace COLLOQUY
