#pragma once

#include <cstdint>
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
#include "frontend/PassTimes.h"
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
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // With `times`, each pass is finished and its cost booked there (the benchmark's view).
    void Draw(const ScenePacket& scene, glm::ivec2 drawableSize, float time,
              PassTimes* times = nullptr);
    // Lets go of the uploads that no packet or game cache holds any more.
    void Sweep();
    // How many times the shadow map has been drawn.
    int ShadowDraws() const { return shadowDraws; }

private:
    using Item = ScenePacket::Item;
    struct TerrainUpload {
        std::shared_ptr<const TerrainSource> source;
        std::unique_ptr<TerrainView> view;
    };

    const GpuMesh* MeshOf(const Item& item);
    const TerrainView* ViewOf(const std::shared_ptr<const TerrainSource>& terrain);
    void SetPose(const ShaderProgram& program, int pose);
    std::uint64_t CasterSignature() const;
    void DrawShadows();
    void SetShared(const ShaderProgram& program, const ViewCamera& camera,
                   const glm::mat4& viewProjection, float time);
    // The items of `list` that are terrain (or not), posed (or not) and glowing (or not).
    void DrawItems(const ShaderProgram& program, const std::vector<Item>& list, bool terrain,
                   bool posed, bool glow = false);
    void DrawDebug(const glm::mat4& viewProjection);
    void SetSeaGround(const ShaderProgram& sea);
    void Lap(PassTimes::Pass pass);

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
    int shadowDraws = 0;
    ShadowVolume shadowVolume;           // where the map was last drawn
    std::uint64_t shadowCasters = 0;     // and from what (CasterSignature)
    const ScenePacket* scene = nullptr;  // the packet being drawn
    PassTimes* times = nullptr;          // where this frame's passes are booked, if anywhere
};
