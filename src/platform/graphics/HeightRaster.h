#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/graphics/MeshData.h"

// The highest surface straight below the points of a grid over the ground plane, taken from
// drawn triangles: how the sea knows how deep it is over ground that is not the terrain (a
// shore made from a seed), so it foams where that ground comes up to it.
class HeightRaster {
public:
    static constexpr float kNone = -1e4f;  // nothing below

    // A grid of `cell`-metre squares over the rectangle from `low` to `high` (world x, z),
    // with nothing below any of its points yet.
    void Cover(glm::vec2 low, glm::vec2 high, float cell);
    // Raises the points under the mesh's triangles, seen from above, to the highest of them.
    void Add(const MeshData& mesh, const glm::mat4& toWorld);

    // Gives every point with nothing below it the height of the nearest point with something,
    // less `fall` metres a metre away from it: ground that ends under the water (a shore's
    // slope) goes on down instead of stopping at a cliff. Nothing changes on a grid with
    // nothing below any point.
    void FallAway(float fall);

    // The height below the grid point nearest to (x, z); kNone outside the grid.
    float At(float x, float z) const;
    glm::vec2 Corner() const { return corner; }  // world x, z of the first point
    float Cell() const { return cell; }
    int Columns() const { return columns; }                        // points along x
    int Rows() const { return rows; }                              // points along z
    const std::vector<float>& Heights() const { return heights; }  // row after row along x

private:
    glm::vec2 corner{0.0f};
    float cell = 1.0f;
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;
};
