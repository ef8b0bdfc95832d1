#include "frontend/ShoreSource.h"

#include <glm/common.hpp>

namespace {

constexpr float kCell = 0.5f;  // metres between samples: finer than the foam's band
// Past its last triangle a shore's bottom goes on down this many metres a metre, over this
// much more of the grid: far enough that the sea above it has reached its deepest tint, so
// neither the slope's end nor the grid's edge shows as a line.
constexpr float kFall = 0.6f;
constexpr float kReach = 12.0f;

}  // namespace

std::shared_ptr<const ShoreSource> ShoreSource::Build(const std::vector<Part>& parts) {
    if (parts.empty()) return nullptr;
    glm::vec2 low(1e30f), high(-1e30f);
    for (const Part& part : parts) {
        glm::vec3 a, b;
        part.mesh->data.Bounds(a, b);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
            const glm::vec3 w(part.toWorld * glm::vec4(corner, 1.0f));
            low = glm::min(low, glm::vec2(w.x, w.z));
            high = glm::max(high, glm::vec2(w.x, w.z));
        }
    }
    auto source = std::make_shared<ShoreSource>();
    source->raster.Cover(low - kReach, high + kReach, kCell);
    for (const Part& part : parts) source->raster.Add(part.mesh->data, part.toWorld);
    source->raster.FallAway(kFall);
    return source;
}
