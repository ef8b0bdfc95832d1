/*
 * Adds up the straight stretches between neighbouring corners; fewer than two give 0.
 */
#include "platform/navigation/NavPath.h"

#include <glm/geometric.hpp>

float NavPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}
