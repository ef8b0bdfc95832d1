#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct ShoreSource;

// The shores' heights (a ShoreSource) as a float texture on the render thread, uploaded again
// only when the packet brings another source; the island's shores stand still.
class ShoreHeights {
public:
    ShoreHeights() = default;
    ~ShoreHeights();
    ShoreHeights(const ShoreHeights&) = delete;
    ShoreHeights& operator=(const ShoreHeights&) = delete;

    void Update(const std::shared_ptr<const ShoreSource>& source);
    bool Empty() const { return texture == 0; }
    unsigned Texture() const { return texture; }
    // World x, z of the first sample and the distance to the last, as the terrain's.
    glm::vec4 Rect() const { return rect; }
    glm::vec2 Samples() const { return samples; }

private:
    std::shared_ptr<const ShoreSource> made;
    unsigned texture = 0;
    glm::vec4 rect{0.0f};
    glm::vec2 samples{0.0f};
};
