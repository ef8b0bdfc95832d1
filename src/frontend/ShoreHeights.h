#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/MeshKind.h"

// The heights of the props drawn as ground (the shores) as a float texture, which the sea reads
// beside the terrain's to know how deep it is and where to foam. Made again only when those
// props change; the island's stand still.
class ShoreHeights {
public:
    struct Source {
        MeshKind kind = MeshKind::Box;
        glm::vec3 size{1.0f};
        int seed = 0;
        glm::mat4 toWorld{1.0f};
        bool operator==(const Source&) const = default;
    };

    ShoreHeights() = default;
    ~ShoreHeights();
    ShoreHeights(const ShoreHeights&) = delete;
    ShoreHeights& operator=(const ShoreHeights&) = delete;

    void Update(const std::vector<Source>& sources);
    bool Empty() const { return texture == 0; }
    unsigned Texture() const { return texture; }
    // World x, z of the first sample and the distance to the last, as the terrain's.
    glm::vec4 Rect() const { return rect; }
    glm::vec2 Samples() const { return samples; }

private:
    std::vector<Source> made;
    unsigned texture = 0;
    glm::vec4 rect{0.0f};
    glm::vec2 samples{0.0f};
};
