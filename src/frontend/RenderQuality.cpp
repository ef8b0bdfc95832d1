#include "frontend/RenderQuality.h"

#include <algorithm>

RenderQuality RenderQuality::ForLevel(int level, int levels) {
    // Levels beyond three (a project may name more) share the highest settings.
    const int step = levels <= 1 ? 2 : std::clamp(level * 2 / std::max(levels - 1, 1), 0, 2);
    switch (step) {
        // shadow size, reach, interval; samples; grass density, radius; small props;
        // grass shadows; fine detail; soft shadows; bloom
        case 0:
            return RenderQuality{512, 25.0f, 4, 0, 0.8f, 14.0f, 0.6f, false, false, false, false};
        case 1:
            return RenderQuality{1024, 40.0f, 2, 0, 1.8f, 20.0f, 0.8f, false, true, false, false};
        default:
            // Tufts past 30 m stand in the fog, and their own shadows are specks: a second pass
            // over some ten thousand of them bought next to nothing. A shadow a frame behind
            // cannot be told from one on time, and the map is the largest there is.
            return RenderQuality{2048, 70.0f, 2, 4, 4.5f, 30.0f, 1.0f, false, true, true, true};
    }
}
