#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/GrassScatter.h"
#include "frontend/MeshSource.h"
#include "frontend/RenderQuality.h"
#include "frontend/ShadowVolume.h"
#include "frontend/ShoreSource.h"
#include "frontend/TerrainSource.h"
#include "frontend/ViewCamera.h"
#include "platform/graphics/FigurePose.h"

// What the scene looks like in one frame, gathered on the game's thread for the render thread:
// plain values and unchanging sources only, nothing that points into the world.
struct ScenePacket {
    struct Item {
        std::shared_ptr<const MeshSource> mesh;  // null for a terrain chunk
        std::shared_ptr<const TerrainSource> terrain;
        int chunk = -1;  // the terrain's chunk, for a terrain chunk
        glm::mat4 model{1.0f};
        glm::vec3 tint{1.0f};
        bool shadows = true;  // casts a shadow into this frame's shadow volume
        bool terrainSurface = false;
        glm::vec3 center{0.0f};  // the world-space sphere around it, for culling
        float radius = 0.0f;
        int pose = -1;      // an entry of `poses` for a figure, else −1
        bool glow = false;  // gives off its own light (fire, sparks, lightning): drawn unlit
    };
    struct Ground {
        std::shared_ptr<const TerrainSource> terrain;  // null: no ground
        glm::mat4 toWorld{1.0f};
        float scaleY = 1.0f;
        glm::ivec2 samples{0};
    };
    struct Lamp {
        glm::vec3 color{0.0f};  // black: no lamp
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        float cone = -1.0f;  // cosine of a spot's half angle; −1 shines all round
        float range = 1.0f;
    };
    struct Particle {
        glm::vec3 center;
        glm::vec2 corner;
        glm::vec4 color;
        float size;
    };

    ViewCamera camera;
    RenderQuality quality;
    bool effects = false;  // the camera's post-processing
    bool debugColliders = false;
    float shoreHeight = -1e6f;
    std::vector<glm::vec4> frustum;  // the view's planes, (normal, distance) facing in
    Ground ground;
    Lamp lamp;
    ShadowVolume shadow;        // where the sun's shadow map lies (radius 0: no shadows)
    std::vector<Item> opaque;   // nearest first
    int glows = 0;              // how many of them glow
    std::vector<Item> casters;  // out of view, casting a shadow into the shadow volume
    std::vector<Item> seas;
    std::shared_ptr<const ShoreSource> shores;  // the props drawn as ground, culled or not
    std::vector<FigurePose::Matrices> poses;
    std::shared_ptr<const GrassScatter::Tufts> grass;
    std::vector<Particle> particles;  // four corners a particle
    std::vector<std::uint32_t> particleIndices;
    std::shared_ptr<const MeshSource> debugShapes;  // the F3 view's wire frames
};
