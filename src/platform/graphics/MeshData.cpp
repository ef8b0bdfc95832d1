#include "platform/graphics/MeshData.h"

#include <glm/common.hpp>

void MeshData::Bounds(glm::vec3& low, glm::vec3& high) const {
    low = high = positions.empty() ? glm::vec3(0) : positions.front();
    for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
}
