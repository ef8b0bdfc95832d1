/*
 * Copies the crowd's avoidance settings from slot 0, then fills slots 0 to 3 with one velocity
 * bias and a sampling pattern that grows denser with the slot number.
 */
#include "platform/navigation/CrowdAvoidance.h"

#include <DetourCrowd.h>

#include <cstring>

void SetUpCrowdAvoidance(dtCrowd& crowd) {
    static constexpr unsigned char kDivs[] = {5, 5, 7, 7}, kRings[] = {2, 2, 2, 3},
                                   kDepth[] = {1, 2, 3, 3};
    dtObstacleAvoidanceParams avoid;
    std::memcpy(&avoid, crowd.getObstacleAvoidanceParams(0), sizeof avoid);
    for (int i = 0; i < 4; ++i) {
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = kDivs[i];
        avoid.adaptiveRings = kRings[i];
        avoid.adaptiveDepth = kDepth[i];
        crowd.setObstacleAvoidanceParams(i, &avoid);
    }
}
