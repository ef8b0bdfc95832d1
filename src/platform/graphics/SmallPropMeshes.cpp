#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/graphics/MeshBuilder.h"
#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/PropRandom.h"

namespace {

constexpr glm::vec3 kSteel{0.62f, 0.63f, 0.66f};
constexpr glm::vec3 kHole{0.08f, 0.07f, 0.07f};

}  // namespace

// Small things the story is about, each centred on its origin with `size` its outer measures,
// so it stands where the box or ball it replaces stood.
MeshData PropMeshes::SmallProp(MeshKind kind, glm::vec3 size, uint32_t seed, glm::vec3 color) {
    MeshBuilder b;
    PropRandom random(seed);
    b.SetColor(color);
    switch (kind) {
        case MeshKind::Crate: {
            // A plank crate centred on the origin, `size` its outer measures: boards on every
            // face with dark gaps between them, battens along all twelve edges.
            const glm::vec3 s = glm::max(size, glm::vec3(0.2f)), h = s * 0.5f;
            const float batten = std::min({s.x, s.y, s.z}) * 0.09f, board = 0.025f;
            b.SetColor(color * 0.45f);
            b.Box(glm::vec3(0), s - glm::vec3(2 * board));
            // Each face: its axis out, the axis its boards run along, the axis they stack on.
            for (int out = 0; out < 3; ++out)
                for (float side : {-1.0f, 1.0f}) {
                    const int along = out == 1 ? 0 : (out == 0 ? 2 : 0), stack = out == 1 ? 2 : 1;
                    const int count = std::max(2, static_cast<int>(std::round(s[stack] / 0.2f)));
                    const float pitch = (s[stack] - 2 * batten) / static_cast<float>(count);
                    for (int i = 0; i < count; ++i) {
                        b.SetColor(color * random.Range(0.82f, 1.08f));
                        glm::vec3 center(0), extent(0);
                        center[out] = side * (h[out] - board * 0.5f);
                        center[stack] = -h[stack] + batten + pitch * (static_cast<float>(i) + 0.5f);
                        center[along] = random.Range(-0.005f, 0.005f);
                        extent[out] = board;
                        extent[stack] = pitch * 0.88f;
                        extent[along] = s[along] - 2 * batten;
                        b.Box(center, extent);
                    }
                }
            b.SetColor(color * 0.72f);
            for (int axis = 0; axis < 3; ++axis)
                for (float u : {-1.0f, 1.0f})
                    for (float v : {-1.0f, 1.0f}) {
                        const int a = (axis + 1) % 3, c = (axis + 2) % 3;
                        glm::vec3 center(0), extent(batten + 0.004f);
                        center[a] = u * (h[a] - batten * 0.5f);
                        center[c] = v * (h[c] - batten * 0.5f);
                        extent[axis] = s[axis] - (axis == 1 ? 0.0f : 2 * batten);
                        b.Box(center, extent);
                    }
            break;
        }
        case MeshKind::Flask: {
            // A round-bottomed flask centred on the origin, `size` its width and height: a bulb
            // of coloured liquid, a pale glass neck and a cork.
            const float width = std::max(size.x, 0.05f), height = std::max(size.y, 0.05f);
            const float bulb = std::min(width * 0.5f, height * 0.32f), base = -height * 0.5f;
            b.Sphere(glm::vec3(0, base + bulb, 0), glm::vec3(bulb), 8, 12);
            b.SetColor(glm::mix(color, glm::vec3(0.9f, 0.95f, 1.0f), 0.6f));
            b.Cylinder(glm::vec3(0, base + bulb * 1.6f, 0), bulb * 0.32f, bulb * 0.28f,
                       height - bulb * 1.6f - height * 0.08f, 10);
            b.SetColor(glm::vec3(0.62f, 0.45f, 0.3f));
            b.Cylinder(glm::vec3(0, height * 0.5f - height * 0.1f, 0), bulb * 0.3f, bulb * 0.34f,
                       height * 0.1f, 8);
            break;
        }
        case MeshKind::Burger: {
            // Buns in the main colour around a patty, cheese, lettuce and tomato; sesame on top.
            b.Scale(glm::max(size, glm::vec3(0.05f)));
            b.Cylinder(glm::vec3(0, -0.5f, 0), 0.46f, 0.48f, 0.2f, 20);
            b.SetColor(glm::vec3(0.36f, 0.2f, 0.12f));
            b.Cylinder(glm::vec3(0, -0.3f, 0), 0.5f, 0.5f, 0.18f, 20);
            b.SetColor(glm::vec3(0.98f, 0.78f, 0.2f));
            b.Push();
            b.Translate(glm::vec3(0, -0.1f, 0));
            b.Rotate(glm::angleAxis(random.Range(0.0f, 1.5f), glm::vec3(0, 1, 0)));
            b.Box(glm::vec3(0), glm::vec3(0.8f, 0.035f, 0.8f));
            b.Pop();
            b.SetColor(glm::vec3(0.36f, 0.7f, 0.22f));
            const size_t lettuce = b.VertexCount();
            b.Cylinder(glm::vec3(0, -0.08f, 0), 0.53f, 0.5f, 0.07f, 24);
            b.Jitter(lettuce, 0.025f, seed);
            b.SetColor(glm::vec3(0.85f, 0.2f, 0.15f));
            b.Cylinder(glm::vec3(0, -0.01f, 0), 0.44f, 0.44f, 0.07f, 20);
            b.SetColor(color);
            b.Sphere(glm::vec3(0, 0.08f, 0), glm::vec3(0.5f, 0.42f, 0.5f), 10, 20);
            b.SetColor(glm::vec3(0.96f, 0.9f, 0.72f));
            for (int i = 0; i < 16; ++i) {
                const float polar = random.Range(0.15f, 1.05f),
                            around = random.Range(0.0f, glm::two_pi<float>());
                const glm::vec3 out(std::sin(polar) * std::cos(around), std::cos(polar),
                                    std::sin(polar) * std::sin(around));
                b.Sphere(glm::vec3(0, 0.08f, 0) + out * glm::vec3(0.5f, 0.42f, 0.5f),
                         glm::vec3(0.025f, 0.012f, 0.014f), 3, 5);
            }
            break;
        }
        default: {  // Padlock: a body in the main colour, a steel shackle, a keyhole each side
            b.Scale(glm::max(size, glm::vec3(0.05f)));
            b.Box(glm::vec3(0, -0.2f, 0), glm::vec3(1.0f, 0.6f, 1.0f));
            b.SetColor(color * 0.9f);  // a band around the body
            b.Box(glm::vec3(0, -0.2f, 0), glm::vec3(1.04f, 0.12f, 1.04f));
            b.SetColor(kSteel);
            const int pieces = 8;
            glm::vec3 last(0, 0.1f, 0.3f);
            b.Beam(glm::vec3(0, -0.05f, 0.3f), last, 0.35f, 0.12f);
            for (int i = 1; i <= pieces; ++i) {
                const float a = glm::pi<float>() * static_cast<float>(i) / pieces;
                const glm::vec3 next(0, 0.1f + 0.36f * std::sin(a), 0.3f * std::cos(a));
                b.Beam(last, next, 0.35f, 0.12f);
                last = next;
            }
            b.Beam(last, glm::vec3(0, -0.05f, -0.3f), 0.35f, 0.12f);
            b.SetColor(kHole);
            for (float side : {-1.0f, 1.0f}) {
                b.Box(glm::vec3(side * 0.53f, -0.27f, 0), glm::vec3(0.04f, 0.16f, 0.08f));
                b.Box(glm::vec3(side * 0.53f, -0.17f, 0), glm::vec3(0.04f, 0.08f, 0.16f));
            }
            break;
        }
    }
    return b.Take();
}
