#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "frontend/GpuMesh.h"
#include "frontend/GrassScatter.h"

// Tufts of grass around the eye, drawn instanced where a GrassScatter put them; of a scatter,
// only the tufts inside the view are uploaded, again when the scatter or the view changes.
class GrassField {
public:
    GrassField();

    void Show(const std::shared_ptr<const GrassScatter::Tufts>& scatter);
    // Keeps for drawing only the tufts inside the view (planes as (normal, distance), facing
    // in): the rest would cost the vertex stage, which a software rasteriser runs on one thread,
    // only to be clipped away.
    void Cull(const std::vector<glm::vec4>& planes);
    void Draw() const;
    void Clear();
    size_t TuftCount() const;   // scattered round the eye
    size_t DrawnCount() const;  // of those, inside the view at the last Cull

private:
    static constexpr int kVariants = GrassScatter::kVariants;
    std::array<GpuMesh, kVariants> tufts;
    std::shared_ptr<const GrassScatter::Tufts> shown;
    std::array<std::vector<glm::vec4>, kVariants> drawn;
    std::vector<glm::vec4> culledWith;  // the planes of the last Cull
    bool shownSinceCull = true;
};
