#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "frontend/GpuMesh.h"
#include "frontend/GrassField.h"
#include "frontend/MeshCache.h"
#include "frontend/ParticlePainter.h"
#include "frontend/RenderQuality.h"
#include "frontend/RenderTarget.h"
#include "frontend/ShaderProgram.h"
#include "frontend/ShaderVariants.h"
#include "frontend/ShadowMap.h"
#include "frontend/ShoreHeights.h"
#include "platform/core/Object.h"
#include "platform/graphics/FigurePose.h"

class World;
class TerrainView;
class TerrainCollider;
class HeightMap;
class Renderer;
struct ViewCamera;

// Draws a scene as its renderers describe it: the sky, the sun's shadows, the terrain, props,
// figures, grass and the sea, fogged toward the camera's draw distance, then (when the camera's
// post-processing is on) graded. Colliders are drawn only in the debug view, as wire frames.
class SceneRenderer {
public:
    // The sun: high in the south-east, warm.
    static constexpr glm::vec3 kToSun{0.42f, 0.78f, 0.46f};

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(World& world, const ViewCamera& camera, glm::ivec2 drawableSize, float time);
    void SetDebugColliders(bool on) { debugColliders = on; }
    bool DebugColliders() const { return debugColliders; }

    // What the last frame drew, for the debug overlay and tests.
    struct Stats {
        int drawn = 0;
        int culled = 0;
        size_t grassTufts = 0;
        size_t particles = 0;
        int shadowSize = 0;
        int msaaSamples = 0;
        int posedFigures = 0;  // figures drawn out of their standing shape
    };
    const Stats& LastStats() const { return stats; }

private:
    struct Item {
        const GpuMesh* mesh = nullptr;
        glm::mat4 model{1.0f};
        glm::vec3 tint{1.0f};
        bool shadows = true;
        bool terrain = false;
        glm::vec3 center{0.0f};  // the world-space sphere around it, for culling
        float radius = 0.0f;
        int pose = -1;  // an entry of `poses` for a figure, else −1
    };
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
    struct Ground {
        const TerrainView* view = nullptr;
        const TerrainCollider* collider = nullptr;
        const HeightMap* paths = nullptr;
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

    void Collect(World& world, const ViewCamera& camera, float aspect);
    void FindLamp(World& world, glm::vec3 eye);
    void AddTerrain(const Renderer& renderer, glm::vec3 eye, float farClip);
    int PoseFigure(const Renderer& renderer, const GpuMesh& mesh);
    void SetPose(const ShaderProgram& program, int pose);
    void DrawShadows(const ViewCamera& camera);
    void SetShared(const ShaderProgram& program, const ViewCamera& camera,
                   const glm::mat4& viewProjection, float time);
    // The items of `list` that are terrain (or not) and posed (or not).
    void DrawItems(const ShaderProgram& program, const std::vector<Item>& list, bool terrain,
                   bool posed);
    void DrawDebug(World& world, const glm::mat4& viewProjection);
    void SetSeaGround(const ShaderProgram& sea);

    ShaderVariants lit;
    ShaderVariants water;
    ShaderVariants shadow;
    ShaderProgram sky;
    ShaderProgram post;
    ShaderProgram lines;
    unsigned emptyArray = 0;  // the full-screen passes make their vertices from their ids
    MeshCache meshes;
    std::map<const void*, std::unique_ptr<TerrainView>> terrains;
    GrassField grass;
    ParticlePainter particles;
    ShadowMap shadowMap;
    RenderTarget target;
    ShoreHeights shoreHeights;
    std::vector<ShoreHeights::Source> shores;  // this frame's, culled or not
    GpuMesh colliderShapes;  // renderers that draw their colliders, rebuilt every frame
    GpuMesh debugShapes;
    RenderQuality quality;
    bool debugColliders = false;
    bool shadowsOn = false;
    int shadowAge = 0;  // frames since the shadow map was drawn
    glm::vec3 shadowFocus{1e9f};
    float shoreHeight = -1e6f;
    Ground ground;
    Lamp lamp;
    std::vector<Item> opaque;
    std::vector<Item> seas;
    std::vector<FigurePose::Matrices> poses;
    std::map<Handle, Stride, HandleLess> strides;
    std::vector<glm::vec4> frustum;
    Stats stats;
};
