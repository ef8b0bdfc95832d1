#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "frontend/MeshSource.h"
#include "platform/graphics/HeightRaster.h"

// The heights of the props drawn as ground (the shores), rasterised once on the game's thread
// from the very meshes that are drawn, for the sea to read beside the terrain's: how deep it
// is and where it foams. Never changed once made; shores that move or change make a new one.
struct ShoreSource {
    struct Part {
        std::shared_ptr<const MeshSource> mesh;
        glm::mat4 toWorld{1.0f};
        bool operator==(const Part&) const = default;
    };

    HeightRaster raster;

    // Null for no parts.
    static std::shared_ptr<const ShoreSource> Build(const std::vector<Part>& parts);
};
