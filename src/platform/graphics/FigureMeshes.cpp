#include <glm/gtc/constants.hpp>
#include <utility>

#include "platform/graphics/FigurePose.h"
#include "platform/graphics/MeshBuilder.h"
#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/PropRandom.h"

namespace {

constexpr glm::vec3 kSkin{0.86f, 0.66f, 0.52f};
constexpr glm::vec3 kDark{0.16f, 0.15f, 0.14f};

glm::quat Pitch(float radians) {
    return glm::angleAxis(radians, glm::vec3(1, 0, 0));
}
glm::quat Roll(float radians) {
    return glm::angleAxis(radians, glm::vec3(0, 0, 1));
}

// A standing body: two legs, a torso, two arms hanging a little out, a head. Measures in metres;
// the figure faces +z with its feet on the origin.
struct Body {
    float height = 1.8f;
    float width = 0.5f;
    float armLength = 0.65f;
    float headSize = 0.13f;
    glm::vec3 legs{0.25f, 0.24f, 0.3f};
    glm::vec3 torso{0.4f, 0.4f, 0.4f};
    glm::vec3 arms{0.4f, 0.4f, 0.4f};
    glm::vec3 head = kSkin;
};

// One smooth blade up +y from the guard, curving back (−z) toward a point: flat faces on ±x,
// the edges closing them, so it reads as one piece of steel from any side (separate boxes
// showed as a saw's teeth when seen along the blade).
void SabreBlade(MeshBuilder& b) {
    constexpr int kStations = 10;
    constexpr float kLength = 0.75f, kBase = 0.02f, kWidth = 0.042f, kCurve = 0.07f;
    constexpr float kHalfThickness = 0.004f;
    auto edges = [&](int i) {
        const float t = static_cast<float>(i) / kStations;
        const float y = kBase + kLength * t;
        const float spine = -kCurve * t * t;
        // The width tapers a little along the blade and closes to the point over its last tenth.
        const float width = i == kStations ? 0.0f : kWidth * (1.0f - 0.3f * t);
        return std::pair{glm::vec3(0, y, spine + width * 0.5f),
                         glm::vec3(0, y, spine - width * 0.5f)};
    };
    const glm::vec3 side(kHalfThickness, 0, 0);
    for (int i = 0; i < kStations; ++i) {
        const auto [edge0, back0] = edges(i);
        const auto [edge1, back1] = edges(i + 1);
        b.Quad(back0 + side, edge0 + side, edge1 + side, back1 + side);
        b.Quad(edge0 - side, back0 - side, back1 - side, edge1 - side);
        b.Quad(edge0 + side, edge0 - side, edge1 - side, edge1 + side);
        b.Quad(back0 - side, back0 + side, back1 + side, back1 - side);
    }
}

void Person(MeshBuilder& b, const Body& body) {
    const float legLength = body.height * 0.47f;
    const float torsoLength = body.height * 0.33f;
    b.SetColor(body.legs);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 hip(side * body.width * 0.22f, legLength, 0);
        b.SetPart(side < 0 ? kFigureLeftLeg : kFigureRightLeg, hip);
        b.Capsule(glm::vec3(hip.x, legLength * 0.5f, 0), body.width * 0.14f, legLength + 0.1f, 8);
    }
    b.SetPart(kFigureBody);
    b.SetColor(body.torso);
    b.Capsule(glm::vec3(0, legLength + torsoLength * 0.5f, 0), body.width * 0.42f,
              torsoLength + body.width * 0.5f, 10);
    b.SetColor(body.arms);
    for (float side : {-1.0f, 1.0f}) {
        b.Push();
        b.Translate(glm::vec3(side * body.width * 0.52f, legLength + torsoLength * 0.95f, 0));
        b.SetPart(side < 0 ? kFigureLeftArm : kFigureRightArm, glm::vec3(0));
        b.Rotate(Roll(side * 0.18f));
        b.Capsule(glm::vec3(0, -body.armLength * 0.5f, 0), body.width * 0.11f, body.armLength, 8);
        b.SetColor(kSkin);
        b.Sphere(glm::vec3(0, -body.armLength, 0), glm::vec3(body.width * 0.12f), 4, 6);
        b.SetColor(body.arms);
        b.Pop();
    }
    b.SetPart(kFigureBody);
    b.SetColor(body.head);
    b.Sphere(glm::vec3(0, legLength + torsoLength + body.width * 0.25f + body.headSize, 0),
             glm::vec3(body.headSize), 8, 12);
}

float HeadTop(const Body& body) {
    return body.height * 0.8f + body.width * 0.25f + body.headSize * 2.0f;
}

// Two eyes on the front of a head centred at `head`.
void Eyes(MeshBuilder& b, glm::vec3 head, float radius, glm::vec3 color) {
    b.SetColor(color);
    for (float side : {-1.0f, 1.0f})
        b.Sphere(head + glm::vec3(side * radius * 0.38f, radius * 0.15f, radius * 0.88f),
                 glm::vec3(radius * 0.16f), 4, 6);
}

}  // namespace

MeshData PropMeshes::Figure(MeshKind kind, uint32_t seed, glm::vec3 color) {
    MeshBuilder b;
    PropRandom random(seed);
    switch (kind) {
        case MeshKind::Hunter: {
            // A mushroom hunter: green coat, brown trousers, a wide hat and a basket on the back.
            Body body;
            body.height = random.Range(1.7f, 1.85f);
            body.torso = body.arms = color;
            body.legs = glm::vec3(0.36f, 0.26f, 0.18f);
            Person(b, body);
            const float top = HeadTop(body);
            b.SetColor(glm::vec3(0.40f, 0.28f, 0.16f));
            b.Cylinder(glm::vec3(0, top - 0.06f, 0), 0.3f, 0.3f, 0.03f, 14);
            b.Cylinder(glm::vec3(0, top - 0.04f, 0), 0.13f, 0.1f, 0.16f, 12);
            b.SetColor(glm::vec3(0.70f, 0.55f, 0.30f));
            b.Cylinder(glm::vec3(0, body.height * 0.5f, -0.3f), 0.2f, 0.24f, 0.4f, 10);
            break;
        }
        case MeshKind::Gribman: {
            // Half man, half mushroom: a short pale body under a huge spotted cap.
            Body body;
            body.height = 1.4f;
            body.width = 0.55f;
            body.torso = body.arms = glm::vec3(0.92f, 0.88f, 0.78f);
            body.legs = glm::vec3(0.85f, 0.80f, 0.70f);
            body.head = glm::vec3(0.95f, 0.90f, 0.80f);
            Person(b, body);
            const float top = HeadTop(body);
            Eyes(b, glm::vec3(0, top - body.headSize, 0), body.headSize, kDark);
            b.SetColor(color);
            b.Sphere(glm::vec3(0, top, 0), glm::vec3(0.55f, 0.32f, 0.55f), 8, 16);
            b.SetColor(glm::vec3(0.97f, 0.95f, 0.9f));
            for (int i = 0; i < 7; ++i) {
                const float u = random.Range(0.0f, glm::two_pi<float>());
                const float v = random.Range(0.2f, 1.0f);
                b.Sphere(glm::vec3(std::sin(v) * std::cos(u) * 0.55f, top + std::cos(v) * 0.32f,
                                   std::sin(v) * std::sin(u) * 0.55f),
                         glm::vec3(0.07f, 0.035f, 0.07f), 3, 6);
            }
            break;
        }
        case MeshKind::Troll: {
            // Big, hunched, long-armed, a small head sunk forward, a club in one hand.
            Body body;
            body.height = 2.7f;
            body.width = 1.1f;
            body.armLength = 1.5f;
            body.headSize = 0.22f;
            body.torso = body.arms = body.head = color;
            body.legs = glm::vec3(0.30f, 0.24f, 0.18f);
            b.Push();
            b.Rotate(Pitch(0.2f));
            Person(b, body);
            Eyes(b, glm::vec3(0, HeadTop(body) - body.headSize, 0), body.headSize,
                 glm::vec3(0.95f, 0.85f, 0.2f));
            b.Pop();
            b.SetColor(glm::vec3(0.35f, 0.25f, 0.15f));
            b.SetPart(kFigureRightArm);  // the club swings with the arm that holds it
            b.Cylinder(glm::vec3(0.75f, 0.1f, 0.35f), 0.12f, 0.22f, 1.3f, 8);
            b.SetPart(kFigureBody);
            break;
        }
        case MeshKind::Boss: {
            // A tall figure in a long robe, with a crooked staff that throws lightning.
            Body body;
            body.height = 2.3f;
            body.width = 0.7f;
            body.torso = body.arms = color;
            body.legs = color * 0.7f;
            Person(b, body);
            b.SetColor(color * 0.8f);
            b.Cylinder(glm::vec3(0), 0.55f, 0.3f, body.height * 0.55f, 14);
            b.SetColor(glm::vec3(0.45f, 0.32f, 0.2f));
            b.Push();
            b.Translate(glm::vec3(0.55f, 0, 0.25f));
            b.Rotate(Roll(-0.08f));
            b.Cylinder(glm::vec3(0), 0.05f, 0.04f, 2.6f, 6);
            b.SetColor(glm::vec3(0.55f, 0.85f, 1.0f));
            b.Sphere(glm::vec3(0, 2.65f, 0), glm::vec3(0.12f), 5, 8);
            b.Pop();
            Eyes(b, glm::vec3(0, HeadTop(body) - body.headSize, 0), body.headSize, kDark);
            break;
        }
        case MeshKind::Shailushay: {
            // A floating shape in a ragged dark cloak, horned, with glowing eyes and no feet.
            b.SetColor(color);
            const size_t from = b.VertexCount();
            b.Cylinder(glm::vec3(0, 0.3f, 0), 0.9f, 0.35f, 1.9f, 12);
            b.Jitter(from, 0.08f, seed);
            b.Sphere(glm::vec3(0, 2.35f, 0), glm::vec3(0.32f), 8, 12);
            b.SetColor(color * 0.8f);
            for (float side : {-1.0f, 1.0f}) {
                b.Push();
                b.Translate(glm::vec3(side * 0.55f, 1.8f, 0.1f));
                b.SetPart(side < 0 ? kFigureLeftArm : kFigureRightArm, glm::vec3(0));
                b.Rotate(Roll(side * 0.9f) * Pitch(-0.4f));
                b.Capsule(glm::vec3(0, -0.45f, 0), 0.11f, 1.0f, 8);
                b.Pop();
            }
            b.SetPart(kFigureBody);
            b.SetColor(glm::vec3(0.9f, 0.86f, 0.75f));
            for (float side : {-1.0f, 1.0f}) {
                b.Push();
                b.Translate(glm::vec3(side * 0.18f, 2.55f, 0));
                b.Rotate(Roll(-side * 0.5f));
                b.Cylinder(glm::vec3(0), 0.07f, 0.0f, 0.4f, 6);
                b.Pop();
            }
            Eyes(b, glm::vec3(0, 2.35f, 0), 0.32f, glm::vec3(1.0f, 0.3f, 0.15f));
            break;
        }
        case MeshKind::Beast: {
            // A heavy four-legged beast with a shaggy back, a big head low in front and tusks.
            b.SetColor(color);
            const size_t from = b.VertexCount();
            b.Sphere(glm::vec3(0, 1.3f, 0), glm::vec3(0.8f, 0.75f, 1.4f), 8, 12);
            b.Jitter(from, 0.07f, seed);
            // A shaggy hump over the shoulders, darker than the coat, and a mane down the back.
            b.SetColor(color * 0.7f);
            const size_t hump = b.VertexCount();
            b.Sphere(glm::vec3(0, 1.78f, 0.55f), glm::vec3(0.68f, 0.5f, 0.7f), 7, 10);
            for (int i = 0; i < 5; ++i) {
                const float z = 1.0f - 0.42f * static_cast<float>(i);
                b.Sphere(glm::vec3(0, 2.05f - 0.1f * static_cast<float>(i), z),
                         glm::vec3(0.2f, 0.26f, 0.22f), 4, 6);
            }
            b.Jitter(hump, 0.09f, seed + 1);
            // Diagonal pairs of legs step together: thick legs on dark hooves.
            for (float x : {-0.5f, 0.5f})
                for (float z : {-0.8f, 0.8f}) {
                    b.SetPart(x * z < 0 ? kFigureLeftLeg : kFigureRightLeg, glm::vec3(0, 0.9f, 0));
                    b.SetColor(color);
                    b.Capsule(glm::vec3(x, 0.5f, z), 0.18f, 0.95f, 8);
                    b.SetColor(color * 0.6f);
                    b.Sphere(glm::vec3(x, 0.75f, z), glm::vec3(0.24f, 0.3f, 0.26f), 5, 8);
                    b.SetColor(kDark);
                    b.Cylinder(glm::vec3(x, 0.0f, z + 0.03f), 0.2f, 0.17f, 0.16f, 8);
                }
            // A tail hanging off the rump with a tuft at its end.
            b.SetPart(kFigureBody);
            b.SetColor(color * 0.8f);
            b.Push();
            b.Translate(glm::vec3(0, 1.55f, -1.3f));
            b.Rotate(Pitch(-2.5f));
            b.Cylinder(glm::vec3(0), 0.06f, 0.04f, 0.7f, 6);
            b.SetColor(color * 0.55f);
            b.Sphere(glm::vec3(0, 0.75f, 0), glm::vec3(0.1f, 0.18f, 0.1f), 4, 6);
            b.Pop();
            // The head low in front, a pale muzzle, ears, tusks and horns curling up and out.
            b.SetColor(color * 0.85f);
            b.Sphere(glm::vec3(0, 1.15f, 1.5f), glm::vec3(0.45f, 0.42f, 0.5f), 8, 12);
            b.SetColor(glm::mix(color, glm::vec3(0.78f, 0.64f, 0.5f), 0.55f));
            b.Sphere(glm::vec3(0, 0.98f, 1.88f), glm::vec3(0.3f, 0.22f, 0.24f), 6, 10);
            b.SetColor(kDark);
            for (float side : {-1.0f, 1.0f})
                b.Sphere(glm::vec3(side * 0.1f, 1.02f, 2.1f), glm::vec3(0.05f, 0.04f, 0.03f), 3, 6);
            b.SetColor(color * 0.7f);
            for (float side : {-1.0f, 1.0f})
                b.Sphere(glm::vec3(side * 0.46f, 1.42f, 1.4f), glm::vec3(0.16f, 0.07f, 0.1f), 4, 6);
            b.SetColor(glm::vec3(0.94f, 0.9f, 0.8f));
            for (float side : {-1.0f, 1.0f}) {
                b.Push();
                b.Translate(glm::vec3(side * 0.2f, 0.9f, 2.0f));
                b.Rotate(Pitch(-0.9f));
                b.Cylinder(glm::vec3(0), 0.05f, 0.0f, 0.3f, 6);
                b.Pop();
                // Each horn three tapering pieces, each bent further than the last.
                b.Push();
                b.Translate(glm::vec3(side * 0.3f, 1.45f, 1.45f));
                float radius = 0.1f;
                for (int i = 0; i < 3; ++i) {
                    b.Rotate(Roll(-side * (0.9f - 0.45f * static_cast<float>(i))) * Pitch(0.25f));
                    b.Cylinder(glm::vec3(0), radius, radius * 0.7f, 0.24f, 7);
                    b.Translate(glm::vec3(0, 0.22f, 0));
                    radius *= 0.7f;
                }
                b.Cylinder(glm::vec3(0), radius, 0.0f, 0.16f, 7);
                b.Pop();
            }
            Eyes(b, glm::vec3(0, 1.2f, 1.5f), 0.45f, glm::vec3(0.9f, 0.2f, 0.1f));
            break;
        }
        case MeshKind::Hands: {
            // The player's forearms reaching forward from below the eyes (+z ahead).
            b.SetColor(glm::vec3(0.30f, 0.36f, 0.48f));
            for (float side : {-1.0f, 1.0f}) {
                b.Push();
                b.Translate(glm::vec3(side * 0.28f, -0.35f, 0.15f));
                b.Rotate(Pitch(1.25f));
                b.Capsule(glm::vec3(0, 0.2f, 0), 0.05f, 0.42f, 8);
                b.SetColor(color);
                b.Sphere(glm::vec3(0, 0.45f, 0), glm::vec3(0.055f, 0.07f, 0.04f), 5, 8);
                b.SetColor(glm::vec3(0.30f, 0.36f, 0.48f));
                b.Pop();
            }
            break;
        }
        default: {  // Sabre: a curved blade up +y from a guard and a grip at the origin
            b.SetColor(glm::vec3(0.35f, 0.22f, 0.12f));
            b.Cylinder(glm::vec3(0, -0.15f, 0), 0.02f, 0.02f, 0.16f, 6);
            b.SetColor(glm::vec3(0.8f, 0.65f, 0.25f));
            b.Box(glm::vec3(0, 0.01f, 0), glm::vec3(0.14f, 0.02f, 0.04f));
            b.SetColor(color);
            SabreBlade(b);
            break;
        }
    }
    return b.Take();
}
