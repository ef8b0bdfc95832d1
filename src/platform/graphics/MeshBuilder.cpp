/*
 * Builds one mesh out of simple shapes. The shapes work out their corners in local space and hand
 * them to Vertex, which applies the frame, colour and part in force at that moment, so these must
 * be set before the shape is added. Later changes to the frame leave existing corners alone.
 * Jitter and Face instead rework corners already stored, from an index that a caller can take from
 * VertexCount beforehand.
 */
#include "platform/graphics/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "platform/graphics/PropRandom.h"

void MeshBuilder::Push() {
    // Only the frame is saved; colour and part carry on through Push and Pop.
    saved.push_back(frame);
}

void MeshBuilder::Pop() {
    // A Pop without a matching Push leaves the frame as it is.
    if (saved.empty()) return;
    frame = saved.back();
    saved.pop_back();
}

void MeshBuilder::Translate(glm::vec3 offset) {
    // Each change multiplies on the right, so it acts in the axes already set up: a Translate
    // after a Rotate moves along the turned axes.
    frame = glm::translate(frame, offset);
}

void MeshBuilder::Rotate(glm::quat rotation) {
    frame = frame * glm::mat4_cast(rotation);
}

void MeshBuilder::Scale(glm::vec3 factors) {
    frame = glm::scale(frame, factors);
}

uint32_t MeshBuilder::Vertex(glm::vec3 localPosition, glm::vec3 localNormal) {
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling:
    // stretching x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(frame)));
    mesh.positions.push_back(glm::vec3(frame * glm::vec4(localPosition, 1.0f)));
    const glm::vec3 n = normalMatrix * localNormal;
    const float length = glm::length(n);
    // A normal of zero or NaN length, as a degenerate face gives, fails the test and becomes
    // straight up.
    mesh.normals.push_back(length > 0.0f ? n / length : glm::vec3(0, 1, 0));
    mesh.colors.push_back(color);
    // The part list stays empty until a part other than 0 is used. If that happens after 24
    // corners, they are filled in as part 0 and the 25th gets the new part, keeping the list in
    // step with the positions.
    if (part != 0 || !mesh.parts.empty()) {
        mesh.parts.resize(mesh.positions.size() - 1, 0);
        mesh.parts.push_back(part);
    }
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
    const uint32_t ia = Vertex(a, n), ib = Vertex(b, n), ic = Vertex(c, n), id = Vertex(d, n);
    mesh.indices.insert(mesh.indices.end(), {ia, ib, ic, ia, ic, id});
}

void MeshBuilder::Beam(glm::vec3 from, glm::vec3 to, float width, float height) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // Too short to have a direction; this also keeps the division by length below away from zero.
    if (length < 1e-4f) return;
    Push();
    Translate((from + to) * 0.5f);
    // Turns the box's +Z axis onto the beam, pitch first and then yaw. For d = (0, 3, 4) the yaw
    // is 0 and the pitch about -36.9 degrees, which takes +Z to (0, 0.6, 0.8).
    Rotate(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0)) *
           glm::angleAxis(-std::asin(d.y / length), glm::vec3(1, 0, 0)));
    Box(glm::vec3(0), glm::vec3(width, height, length));
    Pop();
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t ia = Vertex(a, n), ib = Vertex(b, n), ic = Vertex(c, n);
    mesh.indices.insert(mesh.indices.end(), {ia, ib, ic});
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    // Takes signs and scales them by the half size: for size (2, 4, 6), p(1, -1, 1) is the centre
    // plus (1, -2, 3).
    auto p = [&](float x, float y, float z) { return center + glm::vec3(x, y, z) * h; };
    // Each face wound so that its normal (b − a) × (d − a) points outward in a left-handed
    // world seen from outside; the shader lights both sides alike anyway.
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));      // top
    Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));  // bottom
    Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));      // +z
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1));  // −z
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));      // +x
    Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));  // −x
}

void MeshBuilder::Sphere(glm::vec3 center, glm::vec3 radii, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int r = 0; r <= rings; ++r) {
        const float v = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // Runs to segments inclusive, so the first column is repeated at the seam and each row
        // holds segments + 1 corners. The default 8 by 12 makes 9 * 13 = 117 corners.
        for (int s = 0; s <= segments; ++s) {
            const float u =
                glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 unit(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
            // Dividing by the radii gives the direction square to an ellipsoid's surface; Vertex
            // makes it unit length. The lower limit avoids dividing by a zero radius.
            Vertex(center + unit * radii, unit / glm::max(radii, glm::vec3(1e-4f)));
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // Here a is a corner and b the one below it in the next ring. Counting from first lets
            // the shape join a mesh that already has corners.
            const uint32_t a = first + r * row + s, b = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

void MeshBuilder::Cylinder(glm::vec3 base, float bottom, float top, float height, int segments) {
    segments = std::max(segments, 3);
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    // The side leans in by the difference of the radii, and its normals lean up with it.
    const float lean = (bottom - top) / std::max(height, 1e-4f);
    for (int s = 0; s <= segments; ++s) {
        const float u = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 out(std::cos(u), 0.0f, std::sin(u));
        // With bottom 1, top 0 and height 2 the lean is 0.5, and (1, 0.5) is square to the side's
        // slope (-1, 2).
        const glm::vec3 n = glm::normalize(out + glm::vec3(0, lean, 0));
        Vertex(base + out * bottom, n);
        Vertex(base + out * top + glm::vec3(0, height, 0), n);
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        // Corners come in pairs, foot then head, so a and a + 1 are one pair and a + 2 and a + 3
        // the next.
        const uint32_t a = first + 2 * s;
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // Caps as fans around their centre.
    for (int end = 0; end < 2; ++end) {
        const float radius = end ? top : bottom;
        if (radius <= 0.0f) continue;
        const glm::vec3 n(0, end ? 1.0f : -1.0f, 0);
        const glm::vec3 middle = base + glm::vec3(0, end ? height : 0.0f, 0);
        // The caps need corners of their own, since their normals differ from those of the side.
        const uint32_t c = Vertex(middle, n);
        for (int s = 0; s <= segments; ++s) {
            const float u =
                glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            Vertex(middle + glm::vec3(std::cos(u), 0, std::sin(u)) * radius, n);
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
            mesh.indices.insert(mesh.indices.end(), {c, c + 1 + s, c + 2 + s});
    }
}

void MeshBuilder::Capsule(glm::vec3 center, float radius, float height, int segments) {
    // Height 1.8 and radius 0.3 leave a body of 1.2, with balls centred 0.6 above and below the
    // middle. A height under two radii gives a plain ball, which is then taller than asked for.
    const float body = std::max(height - 2.0f * radius, 0.0f);
    Cylinder(center - glm::vec3(0, body * 0.5f, 0), radius, radius, body, segments);
    Sphere(center + glm::vec3(0, body * 0.5f, 0), glm::vec3(radius), 6, segments);
    Sphere(center - glm::vec3(0, body * 0.5f, 0), glm::vec3(radius), 6, segments);
}

void MeshBuilder::Plane(glm::vec3 center, glm::vec2 size) {
    const glm::vec3 h(size.x * 0.5f, 0.0f, size.y * 0.5f);
    // This corner order makes Quad's cross product point up +Y.
    Quad(center + glm::vec3(-h.x, 0, -h.z), center + glm::vec3(-h.x, 0, h.z),
         center + glm::vec3(h.x, 0, h.z), center + glm::vec3(h.x, 0, -h.z));
}

void MeshBuilder::SetPart(int index, glm::vec3 pivot) {
    SetPart(index);
    // Uses the stored part, so SetPart(index) has to run first. Parts skipped over get a pivot at
    // zero until they are given their own.
    if (mesh.pivots.size() <= part) mesh.pivots.resize(part + 1u, glm::vec3(0.0f));
    mesh.pivots[part] = glm::vec3(frame * glm::vec4(pivot, 1.0f));
}

void MeshBuilder::SetPart(int index) {
    // Kept in one byte, so the index must be within 0 … 255.
    part = static_cast<uint8_t>(index);
}

void MeshBuilder::Append(const MeshData& other) {
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    const glm::vec3 keep = color;
    const uint8_t keepPart = part;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        // Vertex reads the colour and part members, so they are lent to each appended corner and
        // put back after the loop. A mesh without colours takes the current one, and a mesh
        // without parts joins the current part.
        color = i < other.colors.size() ? other.colors[i] : keep;
        if (i < other.parts.size()) part = other.parts[i];
        Vertex(other.positions[i],
               i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0));
    }
    color = keep;
    part = keepPart;
    // A figure's joints move with its corners.
    if (mesh.pivots.size() < other.pivots.size()) mesh.pivots.resize(other.pivots.size());
    for (size_t i = 0; i < other.pivots.size(); ++i)
        mesh.pivots[i] = glm::vec3(frame * glm::vec4(other.pivots[i], 1.0f));
    for (uint32_t i : other.indices) mesh.indices.push_back(base + i);
}

void MeshBuilder::Jitter(size_t fromVertex, float amount, uint32_t seed) {
    for (size_t i = fromVertex; i < mesh.positions.size(); ++i) {
        glm::vec3& p = mesh.positions[i];
        // Keyed on the rounded position, so corners that meet move together and nothing tears.
        const glm::ivec3 k(glm::round(p * 64.0f));
        // Each axis uses its own seed, so seeds closer than 3 apart share some of their offsets.
        // The amount is in the finished mesh's units, unaffected by the frame, and normals stay as
        // they were.
        p += amount * glm::vec3(PropRandom::Hash(k.x, k.y, k.z, seed),
                                PropRandom::Hash(k.x, k.y, k.z, seed + 1),
                                PropRandom::Hash(k.x, k.y, k.z, seed + 2));
    }
}

void MeshBuilder::Face(size_t fromVertex, glm::vec3 normal) {
    // Stored as given, so the caller should pass a unit vector.
    for (size_t i = fromVertex; i < mesh.normals.size(); ++i) mesh.normals[i] = normal;
}
