#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "frontend/GpuMesh.h"
#include "frontend/GpuMeshes.h"
#include "frontend/GrassField.h"
#include "frontend/ParticlePainter.h"
#include "frontend/RenderQuality.h"
#include "frontend/RenderTarget.h"
#include "frontend/ScenePacket.h"
#include "frontend/ShaderProgram.h"
#include "frontend/ShaderVariants.h"
#include "frontend/ShadowMap.h"
#include "frontend/ShoreHeights.h"
#include "frontend/TerrainView.h"

struct TerrainSource;

// Draws a scene packet on the render thread: the sky, the sun's shadows, the terrain, props,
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

    void Draw(const ScenePacket& scene, glm::ivec2 drawableSize, float time);
    // Lets go of the uploads that no packet or game cache holds any more.
    void Sweep();

private:
    using Item = ScenePacket::Item;
    struct TerrainUpload {
        std::shared_ptr<const TerrainSource> source;
        std::unique_ptr<TerrainView> view;
    };

    const GpuMesh* MeshOf(const Item& item);
    const TerrainView* ViewOf(const std::shared_ptr<const TerrainSource>& terrain);
    void SetPose(const ShaderProgram& program, int pose);
    void DrawShadows(const ViewCamera& camera);
    void SetShared(const ShaderProgram& program, const ViewCamera& camera,
                   const glm::mat4& viewProjection, float time);
    // The items of `list` that are terrain (or not) and posed (or not).
    void DrawItems(const ShaderProgram& program, const std::vector<Item>& list, bool terrain,
                   bool posed);
    void DrawDebug(const glm::mat4& viewProjection);
    void SetSeaGround(const ShaderProgram& sea);

    ShaderVariants lit;
    ShaderVariants water;
    ShaderVariants shadow;
    ShaderProgram sky;
    ShaderProgram post;
    ShaderProgram lines;
    unsigned emptyArray = 0;  // the full-screen passes make their vertices from their ids
    GpuMeshes meshes;
    std::map<const TerrainSource*, TerrainUpload> terrains;
    GrassField grass;
    ParticlePainter particles;
    ShadowMap shadowMap;
    RenderTarget target;
    ShoreHeights shoreHeights;
    RenderQuality quality;
    bool shadowsOn = false;
    int shadowAge = 0;  // frames since the shadow map was drawn
    glm::vec3 shadowFocus{1e9f};
    const ScenePacket* scene = nullptr;  // the packet being drawn
};
