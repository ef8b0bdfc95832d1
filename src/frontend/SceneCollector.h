#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/GrassScatter.h"
#include "frontend/MeshCache.h"
#include "frontend/ScenePacket.h"
#include "platform/core/Object.h"

class World;
class Renderer;
class TerrainCollider;
class HeightMap;
struct ViewCamera;

// Gathers on the game's thread what the scene looks like from a camera into a ScenePacket: the
// renderers that are in view and near enough (sorted nearest first), their meshes, figures'
// poses, the terrain's chunks, the grass around the eye, the lamp, particles, and the debug
// view's colliders. Nothing in the packet points into the world.
class SceneCollector {
public:
    SceneCollector();

    void Collect(World& world, const ViewCamera& camera, glm::ivec2 size, ScenePacket& packet);
    void SetDebugColliders(bool on) { debugColliders = on; }
    bool DebugColliders() const { return debugColliders; }

    // What the last frame gathered, for the debug overlay and tests.
    struct Stats {
        int drawn = 0;
        int culled = 0;
        size_t grassTufts = 0;
        size_t particles = 0;
        int posedFigures = 0;  // figures drawn out of their standing shape
    };
    const Stats& LastStats() const { return stats; }

private:
    // How a figure has moved so far: where it stood at the last frame and how far along its
    // stride it is.
    struct Stride {
        glm::vec3 last{0.0f};
        float time = 0.0f;
        float phase = 0.0f;
        float walk = 0.0f;
    };
    struct HandleLess {
        bool operator()(Handle a, Handle b) const {
            return a.slot != b.slot ? a.slot < b.slot : a.generation < b.generation;
        }
    };

    void CollectRenderers(World& world, const ViewCamera& camera, float aspect,
                          ScenePacket& packet);
    void FindLamp(World& world, glm::vec3 eye, ScenePacket& packet);
    void AddTerrain(const Renderer& renderer, glm::vec3 eye, float farClip, ScenePacket& packet);
    int PoseFigure(const Renderer& renderer, const MeshSource& mesh, ScenePacket& packet);
    void CollectParticles(World& world, ScenePacket& packet);
    // A soft halo round something glowing in view, and a light it may cast on what is near.
    void AddGlow(glm::vec3 center, float radius, glm::vec3 color, ScenePacket& packet);
    void CollectDebug(World& world, ScenePacket& packet);

    MeshCache meshes;
    std::map<const void*, std::shared_ptr<const TerrainSource>> terrains;
    GrassScatter grass;
    const TerrainCollider* groundCollider = nullptr;  // this frame's ground, which grass grows on
    const HeightMap* groundPaths = nullptr;
    std::uint64_t colliderSlot;  // renderers that draw their colliders, made again every frame
    std::shared_ptr<const MeshSource> colliderMesh;  // the last of them
    std::uint64_t glowSlot;  // the same for those that glow (a fireball's core, a spark's)
    std::shared_ptr<const MeshSource> glowMesh;
    std::uint64_t debugSlot;
    bool debugColliders = false;
    std::map<Handle, Stride, HandleLess> strides;
    std::vector<glm::vec4> frustum;
    struct GlowSpot {
        glm::vec3 center;
        float radius;
        glm::vec3 color;
    };
    std::vector<GlowSpot> glowSpots;            // this frame's glowing things in view
    std::vector<ShoreSource::Part> shoreParts;  // this frame's shores
    std::vector<ShoreSource::Part> lastShoreParts;
    std::shared_ptr<const ShoreSource> shores;  // made from lastShoreParts
    Stats stats;
};
