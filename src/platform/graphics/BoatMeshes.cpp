#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/graphics/MeshBuilder.h"
#include "platform/graphics/PropMeshes.h"

namespace {

constexpr glm::vec3 kBottom{0.70f, 0.20f, 0.15f};
constexpr glm::vec3 kWood{0.58f, 0.42f, 0.26f};
constexpr glm::vec3 kCowling{0.16f, 0.17f, 0.19f};
constexpr glm::vec3 kMetal{0.55f, 0.56f, 0.58f};

// One cross-section of the hull: where along it, the half widths at the gunwale and at the
// chine, and the heights of the keel and the gunwale.
struct Station {
    float z, top, chine, keel, rim;
};

// The hull from the flat transom at the stern to the stem at the bow, 3.55 m along +z; the
// waterline is about y = 0.
constexpr std::array<Station, 6> kHull{{
    {-1.70f, 0.66f, 0.44f, -0.14f, 0.50f},
    {-0.60f, 0.74f, 0.50f, -0.16f, 0.50f},
    {0.50f, 0.72f, 0.44f, -0.15f, 0.53f},
    {1.20f, 0.54f, 0.22f, -0.08f, 0.57f},
    {1.62f, 0.26f, 0.05f, 0.08f, 0.61f},
    {1.85f, 0.00f, 0.00f, 0.22f, 0.64f},
}};

// The outline of a station, from the port gunwale down over the keel to the starboard one;
// `inset` shrinks it for the inside skin. The second point of each side is where the paint
// meets the bottom colour.
std::array<glm::vec3, 7> Outline(const Station& s, float inset) {
    const float top = std::max(s.top - inset, 0.0f), chine = std::max(s.chine - inset, 0.0f);
    const float keel = s.keel + inset * 1.5f, chineY = keel + 0.1f;
    const float band = std::max(s.rim - 0.28f, chineY + 0.02f);
    const float bandX = chine + (top - chine) * (band - chineY) / (s.rim - chineY);
    return {glm::vec3(-top, s.rim, s.z),    glm::vec3(-bandX, band, s.z),
            glm::vec3(-chine, chineY, s.z), glm::vec3(0, keel, s.z),
            glm::vec3(chine, chineY, s.z),  glm::vec3(bandX, band, s.z),
            glm::vec3(top, s.rim, s.z)};
}

// The width inside the hull at `z` and height `y`, along the inside skin, for what is fitted
// across it.
float InsideWidth(float z, float y) {
    size_t i = 0;
    while (i + 2 < kHull.size() && kHull[i + 1].z < z) ++i;
    const float t = std::clamp((z - kHull[i].z) / (kHull[i + 1].z - kHull[i].z), 0.0f, 1.0f);
    const auto aft = Outline(kHull[i], 0.045f), fore = Outline(kHull[i + 1], 0.045f);
    // The starboard side from the chine up to the gunwale, at this z.
    float x = 0.0f;
    for (size_t j = 4; j < 6; ++j) {
        const glm::vec3 low = glm::mix(aft[j], fore[j], t),
                        high = glm::mix(aft[j + 1], fore[j + 1], t);
        if (y >= low.y && y <= high.y) x = glm::mix(low.x, high.x, (y - low.y) / (high.y - low.y));
    }
    return 2.0f * x;
}

// The skin through the stations: outside painted above the band and red below, inside
// bare wood; the transom closes the stern.
void Skin(MeshBuilder& b, glm::vec3 paint, float inset, bool outside) {
    for (size_t i = 0; i + 1 < kHull.size(); ++i) {
        const auto aft = Outline(kHull[i], inset), fore = Outline(kHull[i + 1], inset);
        for (size_t j = 0; j + 1 < aft.size(); ++j) {
            const bool painted = j == 0 || j == aft.size() - 2;
            b.SetColor(outside ? (painted ? paint : kBottom) : kWood * 0.85f);
            b.Quad(aft[j], aft[j + 1], fore[j + 1], fore[j]);
        }
    }
    const auto stern = Outline(kHull.front(), inset);
    b.SetColor(outside ? paint * 0.92f : kWood * 0.8f);
    b.Quad(stern[0], stern[1], stern[5], stern[6]);
    b.Quad(stern[1], stern[2], stern[4], stern[5]);
    b.Quad(stern[2], stern[3], stern[4], stern[4]);
}

}  // namespace

// A small open motor boat at its natural size, the bow toward +z, scaled by `size`. The
// outboard is a mesh of its own, so that it can turn on the transom.
MeshData PropMeshes::Boat(glm::vec3 size, glm::vec3 color) {
    MeshBuilder b;
    b.Scale(size);
    Skin(b, color, 0.0f, true);
    Skin(b, color, 0.045f, false);

    // Gunwales along both rims and a stem post up the bow.
    b.SetColor(kWood);
    for (size_t i = 0; i + 1 < kHull.size(); ++i) {
        const auto aft = Outline(kHull[i], 0.0f), fore = Outline(kHull[i + 1], 0.0f);
        for (size_t j : {size_t{0}, aft.size() - 1})
            b.Beam(aft[j] + glm::vec3(0, 0.02f, 0), fore[j] + glm::vec3(0, 0.02f, 0), 0.08f, 0.06f);
    }
    const Station& stem = kHull.back();
    b.Beam(glm::vec3(0, stem.keel, stem.z + 0.02f), glm::vec3(0, stem.rim + 0.04f, stem.z + 0.02f),
           0.07f, 0.07f);
    b.Box(glm::vec3(0, kHull.front().rim + 0.03f, kHull.front().z), glm::vec3(1.36f, 0.07f, 0.1f));

    // Floorboards, the thwarts (the middle one is where the helmsman sits) and a foredeck.
    b.SetColor(kWood * 0.9f);
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
        b.Box(glm::vec3(x, -0.02f, -0.45f), glm::vec3(0.17f, 0.03f, 2.1f));
    b.SetColor(kWood);
    for (float z : {-1.45f, -0.30f, 0.80f}) {
        b.Box(glm::vec3(0, 0.30f, z), glm::vec3(InsideWidth(z, 0.27f), 0.05f, 0.32f));
        b.Box(glm::vec3(0, 0.13f, z), glm::vec3(0.08f, 0.3f, 0.08f));
    }
    b.Quad(glm::vec3(-0.5f, 0.55f, 1.25f), glm::vec3(0, 0.63f, 1.82f), glm::vec3(0, 0.63f, 1.82f),
           glm::vec3(0.5f, 0.55f, 1.25f));
    // A cleat on the foredeck and the motor's pad on the transom.
    b.SetColor(kMetal);
    b.Box(glm::vec3(0, 0.63f, 1.5f), glm::vec3(0.05f, 0.04f, 0.16f));
    b.SetColor(kWood * 0.7f);
    b.Box(glm::vec3(0, 0.42f, kHull.front().z - 0.02f), glm::vec3(0.34f, 0.2f, 0.08f));
    return b.Take();
}

// An outboard motor whose origin is the clamp on the transom's top, the boat's bow toward
// +z: a cowling behind the transom, the leg down into the water with its plate and
// propeller, and a tiller reaching forward over the stern seat.
MeshData PropMeshes::Outboard(glm::vec3 size, glm::vec3 color) {
    MeshBuilder b;
    b.Scale(size);
    b.SetColor(kMetal);
    b.Box(glm::vec3(0, -0.05f, 0.02f), glm::vec3(0.14f, 0.16f, 0.12f));  // the clamp
    b.SetColor(color);
    b.Sphere(glm::vec3(0, 0.2f, -0.2f), glm::vec3(0.17f, 0.19f, 0.24f), 8, 12);
    b.SetColor(color * 0.8f);
    b.Box(glm::vec3(0, 0.06f, -0.18f), glm::vec3(0.3f, 0.1f, 0.36f));
    b.Box(glm::vec3(0, -0.35f, -0.16f), glm::vec3(0.1f, 0.7f, 0.14f));  // the leg
    b.SetColor(kMetal * 0.8f);
    b.Box(glm::vec3(0, -0.62f, -0.2f), glm::vec3(0.24f, 0.025f, 0.3f));  // the plate
    b.Push();
    b.Translate(glm::vec3(0, -0.72f, -0.2f));
    b.Rotate(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    b.Cylinder(glm::vec3(0, -0.16f, 0), 0.05f, 0.03f, 0.26f, 8);  // the gearcase
    b.Pop();
    for (float turn : {0.0f, 2.1f, 4.2f}) {
        const glm::vec3 blade(std::cos(turn) * 0.07f, std::sin(turn) * 0.07f, 0);
        b.Sphere(glm::vec3(0, -0.72f, -0.36f) + blade, glm::vec3(0.05f, 0.035f, 0.012f), 3, 6);
    }
    // The tiller, its grip at the end.
    b.SetColor(kCowling);
    b.Beam(glm::vec3(0, 0.12f, -0.02f), glm::vec3(0, 0.2f, 0.55f), 0.05f, 0.05f);
    b.SetColor(glm::vec3(0.75f, 0.18f, 0.15f));
    b.Beam(glm::vec3(0, 0.18f, 0.42f), glm::vec3(0, 0.21f, 0.62f), 0.07f, 0.07f);
    return b.Take();
}
