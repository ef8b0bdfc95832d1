#include "frontend/RenderQuality.h"

#include <algorithm>

RenderQuality RenderQuality::ForLevel(int level, int levels) {
    // Levels beyond three (a project may name more) share the highest settings.
    const int step = levels <= 1 ? 2 : std::clamp(level * 2 / std::max(levels - 1, 1), 0, 2);
    switch (step) {
        case 0:
            return RenderQuality{1024, 25.0f, 0, 0.8f, 14.0f, 0.6f};
        case 1:
            return RenderQuality{2048, 45.0f, 0, 2.5f, 24.0f, 0.8f};
        default:
            return RenderQuality{4096, 70.0f, 4, 6.0f, 36.0f, 1.0f};
    }
}
