/*
 * Packs mesh data into a shared, read-only source with its bounding sphere worked out once.
 */
#include "frontend/MeshSource.h"

#include <atomic>

#include <glm/geometric.hpp>

std::uint64_t MeshSource::NewSlot() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<const MeshSource> MeshSource::Make(MeshData data, std::uint64_t slot,
                                                   bool dynamic) {
    auto source = std::make_shared<MeshSource>();
    source->slot = slot;
    source->dynamic = dynamic;
    if (data.parts.empty()) data.pivots.clear();
    glm::vec3 low, high;
    data.Bounds(low, high);
    // Half the box's diagonal reaches from its centre to every corner: a 2 by 2 by 1 box gives a
    // radius of 1.5.
    source->center = (low + high) * 0.5f;
    source->radius = glm::length(high - low) * 0.5f;
    source->data = std::move(data);
    return source;
}
