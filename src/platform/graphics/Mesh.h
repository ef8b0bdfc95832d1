#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Vector.h"
#include "platform/physics/Bounds.h"

// Triangles to draw: vertex positions in the owner's local space, a normal and a texture
// coordinate per vertex, and an index list, three entries a triangle. Whoever changes the arrays
// calls MarkChanged, so that a renderer knows to upload them again. An owner may leave some of
// the arrays behind until someone draws them (the sea works its normals out only then): it names
// the step that brings them up to date with SetCatchUp, and a reader calls CatchUp before it
// looks at the version or the arrays.
class Mesh : public Object {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
    Bounds bounds;  // in local space

    // Each vertex gets the sum of the (area-weighted) normals of the triangles that use it,
    // made unit length; a vertex no triangle uses, or only degenerate ones, gets zero.
    void RecalculateNormals();
    void RecalculateBounds();

    std::uint64_t Version() const { return version; }
    void MarkChanged() { ++version; }

    void SetCatchUp(std::function<void()> step) { catchUp = std::move(step); }
    void CatchUp() const {
        if (catchUp) catchUp();
    }

private:
    std::uint64_t version = 0;
    std::function<void()> catchUp;
};
