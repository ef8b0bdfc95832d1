#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/graphics/MeshBuilder.h"
#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/PropRandom.h"

namespace {

constexpr glm::vec3 kIron{0.22f, 0.22f, 0.24f};
constexpr glm::vec3 kGable{0.50f, 0.36f, 0.22f};

}  // namespace

// Structures take `size` as their measures in metres where a length matters (a pier's width,
// deck height and length; a fence's length; a gate's or a door's width and height), else as a
// scale.
MeshData PropMeshes::Structure(MeshKind kind, glm::vec3 size, uint32_t seed, glm::vec3 color) {
    MeshBuilder b;
    PropRandom random(seed);
    b.SetColor(color);
    switch (kind) {
        case MeshKind::Pier: {
            // Planks across a deck from z = 0 to z = length, on posts reaching down to y = −2.
            const float width = size.x, deck = size.y, length = std::max(size.z, 1.0f);
            const int planks = static_cast<int>(length / 0.3f);
            for (int i = 0; i < planks; ++i) {
                b.SetColor(color * random.Range(0.85f, 1.1f));
                b.Box(glm::vec3(random.Range(-0.03f, 0.03f), deck,
                                0.15f + 0.3f * static_cast<float>(i)),
                      glm::vec3(width, 0.08f, 0.27f));
            }
            b.SetColor(color * 0.7f);
            for (float z = 0.2f; z < length; z += 2.5f)
                for (float side : {-1.0f, 1.0f})
                    b.Cylinder(glm::vec3(side * (width * 0.5f - 0.1f), -2.0f, z), 0.12f, 0.12f,
                               deck + 2.6f, 8);
            break;
        }
        case MeshKind::Fence: {
            const float length = std::max(size.x, 0.5f), height = size.y > 0 ? size.y : 1.0f;
            for (float x = 0; x <= length + 0.01f; x += 2.0f) {
                b.SetColor(color * random.Range(0.85f, 1.05f));
                b.Box(glm::vec3(x, height * 0.5f, 0), glm::vec3(0.12f, height, 0.12f));
            }
            b.SetColor(color);
            for (float y : {0.4f, 0.85f})
                b.Box(glm::vec3(length * 0.5f, y * height, 0), glm::vec3(length, 0.08f, 0.05f));
            break;
        }
        case MeshKind::Gate: {
            const float width = std::max(size.x, 1.0f), height = std::max(size.y, 1.0f);
            b.SetColor(color * 0.8f);
            for (float side : {-1.0f, 1.0f})
                b.Box(glm::vec3(side * width * 0.5f, height * 0.55f, 0),
                      glm::vec3(0.3f, height * 1.1f, 0.3f));
            b.SetColor(color);
            const int bars = std::max(3, static_cast<int>(width / 0.35f));
            for (int i = 0; i < bars; ++i)
                b.Box(glm::vec3(-width * 0.5f + width * (static_cast<float>(i) + 0.5f) /
                                                    static_cast<float>(bars),
                                height * 0.5f, 0),
                      glm::vec3(0.1f, height, 0.08f));
            b.SetColor(kIron);
            for (float y : {0.2f, 0.8f})
                b.Box(glm::vec3(0, y * height, 0), glm::vec3(width, 0.12f, 0.1f));
            break;
        }
        case MeshKind::Door: {
            const float width = std::max(size.x, 0.5f), height = std::max(size.y, 1.0f);
            b.Box(glm::vec3(0, height * 0.5f, 0), glm::vec3(width, height, 0.1f));
            b.SetColor(color * 0.75f);
            for (float y : {0.25f, 0.75f})
                b.Box(glm::vec3(0, y * height, 0), glm::vec3(width * 0.9f, 0.1f, 0.14f));
            b.SetColor(glm::vec3(0.8f, 0.68f, 0.3f));
            b.Sphere(glm::vec3(width * 0.38f, height * 0.48f, 0.09f), glm::vec3(0.05f), 4, 6);
            break;
        }
        case MeshKind::Wall: {
            // A plank wall centred on the origin, `size` its length, height and thickness:
            // boards standing side by side between a sill and a top beam, a post at each end.
            const float length = std::max(size.x, 0.3f), height = std::max(size.y, 0.3f),
                        thick = std::max(size.z, 0.05f);
            const int boards = std::max(1, static_cast<int>(length / 0.28f));
            const float board = length / static_cast<float>(boards);
            for (int i = 0; i < boards; ++i) {
                b.SetColor(color * random.Range(0.82f, 1.08f));
                const float top = height * 0.5f - random.Range(0.0f, 0.06f);
                b.Box(glm::vec3(-length * 0.5f + board * (static_cast<float>(i) + 0.5f),
                                (top - height * 0.5f) * 0.5f, random.Range(-0.01f, 0.01f)),
                      glm::vec3(board * 0.94f, top + height * 0.5f, thick * 0.7f));
            }
            b.SetColor(color * 0.62f);
            // A darker board sheet inside the planks, so their gaps show wood from either side
            // and not the sky behind.
            b.Box(glm::vec3(0), glm::vec3(length - 0.02f, height - 0.1f, thick * 0.4f));
            for (float y : {-0.5f, 0.5f})
                b.Box(glm::vec3(0, y * (height - 0.14f), 0), glm::vec3(length, 0.14f, thick));
            for (float side : {-1.0f, 1.0f})
                b.Box(glm::vec3(side * (length * 0.5f - 0.08f), 0, 0),
                      glm::vec3(0.16f, height, thick * 1.15f));
            break;
        }
        case MeshKind::Roof: {
            // A gable roof over a room of `size` (width, ridge height above the eaves, depth),
            // the ridge along z, the eaves at y = 0 and reaching out past the walls; rows of
            // shingles on both sides and a board triangle closing each gable.
            const float width = std::max(size.x, 0.5f), rise = std::max(size.y, 0.1f),
                        depth = std::max(size.z, 0.5f);
            const float half = width * 0.5f + 0.35f;  // with the overhang
            const float slant = std::sqrt(half * half + rise * rise);
            const int rows = std::max(2, static_cast<int>(slant / 0.4f));
            for (float side : {-1.0f, 1.0f}) {
                b.Push();
                b.Translate(glm::vec3(0, rise, 0));
                b.Rotate(glm::angleAxis(side * std::atan2(rise, half), glm::vec3(0, 0, 1)));
                for (int i = 0; i < rows; ++i) {
                    b.SetColor(color * random.Range(0.8f, 1.1f));
                    const float along =
                        slant * (static_cast<float>(i) + 0.5f) / static_cast<float>(rows);
                    b.Box(glm::vec3(-side * along, 0.04f + 0.03f * static_cast<float>(i % 2), 0),
                          glm::vec3(slant / static_cast<float>(rows) * 1.08f, 0.07f, depth + 0.7f));
                }
                b.Pop();
            }
            b.SetColor(color * 0.6f);
            b.Box(glm::vec3(0, rise + 0.06f, 0), glm::vec3(0.22f, 0.16f, depth + 0.8f));
            b.SetColor(kGable);
            for (float end : {-1.0f, 1.0f}) {
                // A board triangle between the eaves and the ridge, a face on either side.
                for (float face : {-0.04f, 0.04f}) {
                    const float z = end * (depth * 0.5f - 0.1f) + face;
                    const glm::vec3 top(0, rise, z);
                    b.Quad(glm::vec3(-width * 0.5f, 0, z), glm::vec3(width * 0.5f, 0, z), top, top);
                }
            }
            break;
        }
        case MeshKind::Sign: {
            b.Scale(size);
            b.Box(glm::vec3(0, 0.8f, 0), glm::vec3(0.1f, 1.6f, 0.1f));
            b.SetColor(color * 1.15f);
            b.Box(glm::vec3(0, 1.45f, 0.07f), glm::vec3(1.0f, 0.45f, 0.05f));
            break;
        }
        default: {  // Screen: a dark panel in a frame on two legs
            b.Scale(size);
            b.SetColor(kIron);
            for (float side : {-1.0f, 1.0f})
                b.Box(glm::vec3(side * 1.3f, 0.9f, 0), glm::vec3(0.1f, 1.8f, 0.1f));
            b.Box(glm::vec3(0, 2.1f, 0), glm::vec3(2.8f, 1.7f, 0.12f));
            b.SetColor(color);
            b.Box(glm::vec3(0, 2.1f, -0.04f), glm::vec3(2.6f, 1.5f, 0.08f));
            break;
        }
    }
    return b.Take();
}
