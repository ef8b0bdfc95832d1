/*
 * Builds the natural-size meshes of plants, rocks and stumps. Plant makes one MeshBuilder and one
 * PropRandom from the seed, and the helpers share both by reference: they add shapes to the
 * builder and draw proportions from the stream as they go. A colour is set before the shapes that
 * wear it, and the mushrooms of a pile and the flowers of a patch are placed between Push and Pop
 * so that one's placement does not carry into the next. PropMeshes::Build applies the object's
 * size afterwards.
 */
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/graphics/MeshBuilder.h"
#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/PropRandom.h"

namespace {

constexpr glm::vec3 kStem{0.93f, 0.88f, 0.76f};
constexpr glm::vec3 kBark{0.42f, 0.30f, 0.20f};
// Used for flower stalks and the green under them; the leaves of trees, pines and bushes take the
// plant's main colour instead.
constexpr glm::vec3 kLeaf{0.30f, 0.55f, 0.22f};

glm::quat Yaw(float radians) {
    return glm::angleAxis(radians, glm::vec3(0, 1, 0));
}

// Nudges a colour a little per seed, so a wood of one kind is not a wood of clones.
glm::vec3 Vary(glm::vec3 c, PropRandom& random, float amount) {
    // One factor scales all three channels, so the brightness shifts and the hue mostly holds. The
    // clamp matters for bright colours: 0.95 at an amount of 0.1 can reach 1.045 and is cut to 1.
    return glm::clamp(c * random.Range(1.0f - amount, 1.0f + amount), glm::vec3(0), glm::vec3(1));
}

// A mushroom standing on the origin: a pale stem, a domed cap in `cap` with white spots. About
// 0.45 m tall at scale 1, so it reads from a few steps away.
void Mushroom(MeshBuilder& b, PropRandom& random, glm::vec3 cap, float scale) {
    // At scale 1 the stem is 0.221 to 0.299 tall and the cap's radius 0.198 to 0.242, drawn
    // separately so proportions vary as well as size.
    const float stem = 0.26f * scale * random.Range(0.85f, 1.15f);
    const float capRadius = 0.22f * scale * random.Range(0.9f, 1.1f);
    b.SetColor(kStem);
    b.Cylinder(glm::vec3(0), 0.07f * scale, 0.05f * scale, stem, 10);
    b.SetColor(cap);
    // The dome, its underside and the spots share this frame at the top of the stem, so they tilt
    // together and the stem stays upright.
    b.Push();
    b.Translate(glm::vec3(0, stem, 0));
    b.Rotate(glm::angleAxis(random.Range(-0.15f, 0.15f), glm::vec3(1, 0, 0)));
    b.Sphere(glm::vec3(0), glm::vec3(capRadius, capRadius * 0.62f, capRadius), 6, 14);
    // The underside: gills in the stem's colour close the dome.
    b.SetColor(kStem * 0.9f);
    b.Cylinder(glm::vec3(0, -0.01f * scale, 0), capRadius * 0.95f, capRadius * 0.95f, 0.01f * scale,
               14);
    b.SetColor(glm::vec3(0.97f, 0.96f, 0.92f));
    // The remainder is 0 to 3, which gives 5 to 8 spots.
    const int spots = 5 + static_cast<int>(random.Next() % 4);
    for (int i = 0; i < spots; ++i) {
        const float u = random.Range(0.0f, glm::two_pi<float>());
        // The angle down from the top of the dome, in radians. Stopping at 1.1 keeps a spot's
        // centre about 0.28 cap radii above the rim, since cos(1.1) × 0.62 is 0.28.
        const float v = random.Range(0.25f, 1.1f);
        // The height is squashed by the same 0.62 as the dome, which puts the spot's centre on its
        // surface; the two factors must change together.
        const glm::vec3 on(std::sin(v) * std::cos(u) * capRadius, std::cos(v) * capRadius * 0.62f,
                           std::sin(v) * std::sin(u) * capRadius);
        b.Sphere(on, glm::vec3(0.035f * scale, 0.018f * scale, 0.035f * scale), 3, 6);
    }
    b.Pop();
}

void Flower(MeshBuilder& b, PropRandom& random, glm::vec3 petals) {
    const float height = random.Range(0.3f, 0.5f);
    b.SetColor(kLeaf);
    b.Cylinder(glm::vec3(0), 0.012f, 0.01f, height, 5);
    b.Sphere(glm::vec3(0.05f, height * 0.35f, 0), glm::vec3(0.06f, 0.01f, 0.025f), 3, 6);
    b.SetColor(petals);
    // Five petals 72 degrees apart. Neighbouring centres are about 0.059 apart and each petal is
    // 0.09 across, so they overlap into a closed ring.
    for (int i = 0; i < 5; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
        b.Sphere(glm::vec3(std::cos(a) * 0.05f, height, std::sin(a) * 0.05f),
                 glm::vec3(0.045f, 0.012f, 0.045f), 3, 6);
    }
    b.SetColor(glm::vec3(0.95f, 0.62f, 0.12f));
    b.Sphere(glm::vec3(0, height + 0.01f, 0), glm::vec3(0.025f), 3, 6);
}

void Blob(MeshBuilder& b, PropRandom& random, glm::vec3 center, glm::vec3 radii, uint32_t seed) {
    // Taken before the sphere is added, so the jitter starts at this blob's own vertices and
    // leaves earlier parts alone.
    const size_t from = b.VertexCount();
    b.Sphere(center, radii, 6, 9);
    // The roughness follows the blob's height: a vertical radius of 1.6 gives 0.288. The extra
    // draw gives the blobs of one plant different jitter seeds although they are passed the same
    // `seed`.
    b.Jitter(from, radii.y * 0.18f, seed + random.Next() % 1000);
}

}  // namespace

// Expects a colour already settled by Build: the "none given" value of -1 in each channel would
// come out of Vary as black.
MeshData PropMeshes::Plant(MeshKind kind, uint32_t seed, glm::vec3 color) {
    MeshBuilder b;
    // Each draw moves this stream on, so adding or removing one in a case reshapes the rest of
    // that plant for existing seeds.
    PropRandom random(seed);
    switch (kind) {
        case MeshKind::Mushroom:
            Mushroom(b, random, color, 1.0f);
            break;
        case MeshKind::Pile: {
            // A heap of picked mushrooms: caps every way up, on a little mound of moss.
            b.SetColor(glm::vec3(0.30f, 0.42f, 0.20f));
            b.Sphere(glm::vec3(0, 0.02f, 0), glm::vec3(0.45f, 0.12f, 0.45f), 5, 12);
            const int count = 6 + static_cast<int>(random.Next() % 3);
            for (int i = 0; i < count; ++i) {
                const float a = random.Range(0.0f, glm::two_pi<float>());
                // An even draw of the distance, not of the area, crowds the mushrooms towards the
                // middle and keeps their feet well inside the mound's 0.45 radius.
                const float r = random.Range(0.0f, 0.3f);
                b.Push();
                // The feet start under the moss, whose surface is at 0.14 in the middle and about
                // 0.11 at the farthest distance of 0.3, so tilted stems still rise out of it.
                b.Translate(glm::vec3(std::cos(a) * r, 0.05f, std::sin(a) * r));
                // The tilt, up to about 34 degrees, acts first and the yaw then turns it, so the
                // mushrooms lean in different directions.
                b.Rotate(Yaw(a) * glm::angleAxis(random.Range(-0.6f, 0.6f), glm::vec3(1, 0, 0)));
                Mushroom(b, random, Vary(color, random, 0.12f), random.Range(0.6f, 0.9f));
                b.Pop();
            }
            break;
        }
        case MeshKind::Flowers: {
            b.SetColor(kLeaf * 0.8f);
            b.Sphere(glm::vec3(0), glm::vec3(0.3f, 0.06f, 0.3f), 4, 10);
            // Gives 7 to 11 flowers.
            const int count = 7 + static_cast<int>(random.Next() % 5);
            for (int i = 0; i < count; ++i) {
                const float a = random.Range(0.0f, glm::two_pi<float>());
                const float r = random.Range(0.0f, 0.28f);
                b.Push();
                b.Translate(glm::vec3(std::cos(a) * r, 0, std::sin(a) * r));
                b.Rotate(glm::angleAxis(random.Range(-0.25f, 0.25f), glm::vec3(1, 0, 0)));
                Flower(b, random, Vary(color, random, 0.1f));
                b.Pop();
            }
            break;
        }
        case MeshKind::Tree: {
            const float height = random.Range(4.5f, 6.5f);
            b.SetColor(Vary(kBark, random, 0.1f));
            b.Cylinder(glm::vec3(0), 0.28f, 0.16f, height * 0.7f, 8);
            b.SetColor(Vary(color, random, 0.12f));
            const int crowns = 3 + static_cast<int>(random.Next() % 3);
            for (int i = 0; i < crowns; ++i) {
                const float a = random.Range(0.0f, glm::two_pi<float>());
                // The first crown sits on the trunk's axis to cover its top: that is at most 0.15
                // × 6.5 = 0.975 below the crown's centre, within the smallest vertical radius of
                // 1.3 × 0.8 = 1.04 before jitter.
                const float r = i == 0 ? 0.0f : random.Range(0.6f, 1.2f);
                const float s = random.Range(1.3f, 2.0f);
                Blob(b, random,
                     glm::vec3(std::cos(a) * r, height * random.Range(0.68f, 0.85f),
                               std::sin(a) * r),
                     glm::vec3(s, s * 0.8f, s), seed);
            }
            break;
        }
        case MeshKind::Pine: {
            const float height = random.Range(6.0f, 9.0f);
            b.SetColor(Vary(kBark, random, 0.1f));
            b.Cylinder(glm::vec3(0), 0.25f, 0.1f, height * 0.4f, 8);
            b.SetColor(Vary(color, random, 0.1f));
            const int tiers = 4;
            for (int i = 0; i < tiers; ++i) {
                // Runs 0, 0.25, 0.5, 0.75. For a height of 8 the cones start at 1.6, 2.8, 4.0 and
                // 5.2 and are 2.56 tall, so each overlaps the one above, while their radii shrink
                // from 2.08 to 0.988. The trunk ends at 3.2, inside the lowest cone.
                const float t = static_cast<float>(i) / tiers;
                const float radius = (1.0f - t * 0.7f) * height * 0.26f;
                const size_t from = b.VertexCount();
                b.Cylinder(glm::vec3(0, height * (0.2f + t * 0.6f), 0), radius, 0.0f,
                           height * 0.32f, 10);
                // A different seed for each tier keeps the same wobble from repeating up the tree.
                b.Jitter(from, 0.12f, seed + static_cast<uint32_t>(i));
            }
            break;
        }
        case MeshKind::Bush: {
            b.SetColor(Vary(color, random, 0.12f));
            const int blobs = 3 + static_cast<int>(random.Next() % 3);
            for (int i = 0; i < blobs; ++i) {
                const float a = random.Range(0.0f, glm::two_pi<float>());
                const float r = i == 0 ? 0.0f : random.Range(0.3f, 0.6f);
                const float s = random.Range(0.5f, 0.8f);
                // The centre is 0.6 s up and the vertical radius 0.75 s, so each blob reaches
                // below the ground: 0.12 for an s of 0.8.
                Blob(b, random, glm::vec3(std::cos(a) * r, s * 0.6f, std::sin(a) * r),
                     glm::vec3(s, s * 0.75f, s), seed);
            }
            break;
        }
        case MeshKind::Rock: {
            b.SetColor(Vary(color, random, 0.08f));
            const glm::vec3 radii(random.Range(0.7f, 1.1f), random.Range(0.45f, 0.7f),
                                  random.Range(0.6f, 1.0f));
            const size_t from = b.VertexCount();
            b.Push();
            b.Rotate(Yaw(random.Range(0.0f, glm::two_pi<float>())));
            // Sinks the rock by 0.45 of its vertical radius, so it looks bedded in the ground and
            // not balanced on a point.
            b.Sphere(glm::vec3(0, radii.y * 0.55f, 0), radii, 6, 8);
            b.Pop();
            b.Jitter(from, 0.22f, seed);
            break;
        }
        case MeshKind::Grass: {
            // A tuft of blades: thin upright triangles leaning outward, one triangle a blade
            // (a meadow is thousands of them). Their normals point up, so a meadow takes the
            // light as the ground under it does.
            const int blades = 5 + static_cast<int>(random.Next() % 3);
            for (int i = 0; i < blades; ++i) {
                const float a = random.Range(0.0f, glm::two_pi<float>());
                const float h = random.Range(0.12f, 0.3f);
                // 1.57 is about a quarter turn, so the foot of the blade, 0.036 wide, lies across
                // the direction it leans in.
                const glm::vec3 side(std::cos(a + 1.57f) * 0.018f, 0, std::sin(a + 1.57f) * 0.018f);
                // The tip moves out by 0.4 of the height: a blade 0.3 tall ends 0.12 from the
                // middle.
                const glm::vec3 lean(std::cos(a) * h * 0.4f, h, std::sin(a) * h * 0.4f);
                const size_t from = b.VertexCount();
                b.SetColor(Vary(color, random, 0.18f));
                b.Triangle(-side, side, lean);
                b.Face(from, glm::vec3(0, 1, 0));
            }
            break;
        }
        // Any kind without a case above also ends up here.
        default: {  // Stump
            b.SetColor(Vary(kBark, random, 0.1f));
            b.Cylinder(glm::vec3(0), 0.42f, 0.34f, 1.0f, 12);
            b.SetColor(glm::vec3(0.76f, 0.62f, 0.42f));
            // Slightly narrower than the trunk's top, 0.33 against 0.34, which leaves a thin rim
            // of bark around the cut.
            b.Cylinder(glm::vec3(0, 1.0f, 0), 0.33f, 0.33f, 0.01f, 12);
            break;
        }
    }
    return b.Take();
}
