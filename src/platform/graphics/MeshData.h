#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Triangles with a normal and a colour at every corner, in the frame of the object that shows
// them. The engine layer makes them (primitives, props, figures, terrain) without a GPU; the
// front end uploads them once and draws them as often as it likes.
class Mesh;

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec3> colors;
    std::vector<uint32_t> indices;
    // Figures only: the part each corner belongs to (FigurePart), and each part's joint in the
    // mesh's frame, which the front end turns the part about to pose it.
    std::vector<uint8_t> parts;
    std::vector<glm::vec3> pivots;

    size_t VertexCount() const { return positions.size(); }
    bool Empty() const { return indices.empty(); }
    // The smallest box around every corner; both zero for an empty mesh.
    void Bounds(glm::vec3& low, glm::vec3& high) const;

    // A game-made mesh (a MeshFilter's) in one colour. Triangles naming a vertex the mesh does
    // not have are left out, and a vertex without a normal faces up.
    static MeshData FromMesh(const Mesh& mesh, glm::vec3 color);
};
