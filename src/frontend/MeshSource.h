#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/graphics/MeshData.h"

// Triangles on their way to the GPU, made by the game's thread and never changed once made, so
// the render thread can read them while the game goes on. A slot names what one source stands
// for over time: a new version of a changing mesh (the sea's waves) is a new source in the same
// slot, which the render thread uploads into the same buffers.
struct MeshSource {
    std::uint64_t slot = 0;
    bool dynamic = false;  // changes often: streamed rather than stored
    MeshData data;
    glm::vec3 center{0.0f};  // the sphere around the triangles, in the mesh's frame
    float radius = 0.0f;

    // A figure's joints (one a part), empty for a mesh that is not posed.
    const std::vector<glm::vec3>& Pivots() const { return data.pivots; }
    bool Empty() const { return data.Empty(); }

    // A slot nobody else has been given.
    static std::uint64_t NewSlot();
    static std::shared_ptr<const MeshSource> Make(MeshData data, std::uint64_t slot,
                                                  bool dynamic = false);
};
