#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/MeshData.h"

// Puts meshes together from shapes placed in a movable frame: props and figures are a few
// cylinders, cones and balls each. Shapes take the current colour; normals follow the frame.
class MeshBuilder {
public:
    void SetColor(glm::vec3 c) { color = c; }
    // Shapes from now on belong to figure part `part` (0, the body, until set), which turns
    // about `pivot` (in the current frame) when the figure is posed.
    void SetPart(int part, glm::vec3 pivot);
    void SetPart(int part);
    glm::vec3 Color() const { return color; }
    // Frames nest: Push keeps the current one, Pop returns to it.
    void Push();
    void Pop();
    void Translate(glm::vec3 offset);
    void Rotate(glm::quat rotation);
    void Scale(glm::vec3 factors);

    // A box of `size` centred on `center`.
    void Box(glm::vec3 center, glm::vec3 size);
    // An ellipsoid with radii `radii` around `center`.
    void Sphere(glm::vec3 center, glm::vec3 radii, int rings = 8, int segments = 12);
    // A tube up +Y from `base`, radius `bottom` at its foot and `top` at its head (0 makes a
    // cone), closed at both ends.
    void Cylinder(glm::vec3 base, float bottom, float top, float height, int segments = 12);
    // A capsule up +Y centred on `center`, `height` from end to end.
    void Capsule(glm::vec3 center, float radius, float height, int segments = 12);
    // A beam of `width` × `height` from `from` to `to`, level across (no roll).
    void Beam(glm::vec3 from, glm::vec3 to, float width, float height);
    // A flat square of `size` on the XZ plane, facing up.
    void Plane(glm::vec3 center, glm::vec2 size);
    // A triangle fan of the given outline, facing `normal` (local, before the frame).
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);

    // Appends a mesh made elsewhere, in the current frame.
    void Append(const MeshData& other);
    // Random, bounded offsets per corner make props look hand-made rather than turned.
    void Jitter(size_t fromVertex, float amount, uint32_t seed);
    // Points the normals of the corners from `fromVertex` on along `normal` (world frame).
    void Face(size_t fromVertex, glm::vec3 normal);
    size_t VertexCount() const { return mesh.positions.size(); }

    MeshData Take() { return std::move(mesh); }
    const MeshData& Mesh() const { return mesh; }

private:
    uint32_t Vertex(glm::vec3 localPosition, glm::vec3 localNormal);

    MeshData mesh;
    glm::vec3 color{1.0f};
    uint8_t part = 0;
    glm::mat4 frame{1.0f};
    std::vector<glm::mat4> saved;
};
