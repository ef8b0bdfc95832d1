#include "frontend/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/SceneGeometry.h"
#include "frontend/SceneShaders.h"
#include "frontend/TerrainView.h"
#include "frontend/ViewCamera.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/FigureActing.h"
#include "platform/graphics/GraphicsSettings.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshData.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/PostProcessLayer.h"
#include "platform/graphics/RenderLists.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace {

// The six planes of a view-projection matrix, each (normal, distance) facing inward.
std::vector<glm::vec4> FrustumPlanes(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    std::vector<glm::vec4> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                     t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

bool Visible(const std::vector<glm::vec4>& planes, glm::vec3 center, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

// Inside the view and no farther from the eye than `reach`.
bool InSight(const std::vector<glm::vec4>& planes, glm::vec3 eye, glm::vec3 center, float radius,
             float reach) {
    return glm::length(center - eye) - radius <= reach && Visible(planes, center, radius);
}

float LargestScale(const glm::mat4& m) {
    return glm::max(glm::length(glm::vec3(m[0])),
                    glm::max(glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))));
}

bool IsWater(const Renderer& r) {
    return r.material && r.material.asset->shader == "Water";
}

// A surface shaded as the terrain is (a shore's sand meets the island's without a seam).
bool LooksLikeGround(const Renderer& r) {
    return r.material && r.material.asset->shader == "Ground";
}

// Flat-shaded copies of coloured world triangles: each corner takes its face's normal.
MeshData FlatMesh(const SceneGeometry& geometry) {
    MeshData mesh;
    for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        const auto& a = geometry.vertices[geometry.indices[i]];
        const auto& b = geometry.vertices[geometry.indices[i + 1]];
        const auto& c = geometry.vertices[geometry.indices[i + 2]];
        glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
        for (const auto* v : {&a, &b, &c}) {
            mesh.positions.push_back(v->position);
            mesh.normals.push_back(n);
            mesh.colors.push_back(v->color);
            mesh.indices.push_back(static_cast<uint32_t>(mesh.indices.size()));
        }
    }
    return mesh;
}

void SetMatrix(const ShaderProgram& p, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void SetVector(const ShaderProgram& p, const char* name, glm::vec3 v) {
    glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v));
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit(SceneShaders::kLitVertex, SceneShaders::kLitFragment),
      water(SceneShaders::kLitVertex, SceneShaders::kWaterFragment),
      shadow(SceneShaders::kShadowVertex, SceneShaders::kShadowFragment),
      sky(SceneShaders::kSkyVertex, SceneShaders::kSkyFragment),
      post(SceneShaders::kPostVertex, SceneShaders::kPostFragment),
      lines(SceneShaders::kLineVertex, SceneShaders::kLineFragment) {
    glGenVertexArrays(1, &emptyArray);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &emptyArray);
}

int SceneRenderer::PoseFigure(const Renderer& r, const GpuMesh& mesh) {
    // The stride follows the ground the figure covers, so a figure pushed or carried walks
    // exactly as far as it goes and a standing one keeps still, whatever the frame rate.
    Stride& stride = strides[r.GetHandle()];
    const glm::vec3 at = r.GetTransform().Position();
    const float now = Time::TimeSinceStart();
    const float dt = now - stride.time;
    if (stride.time <= 0.0f) {
        stride.last = at;
    } else if (dt > 0.0f) {
        const float moved = glm::length(glm::vec2(at.x - stride.last.x, at.z - stride.last.z));
        // A jump of metres in one frame is a teleport (a respawn), not a step.
        const bool stepped = moved < 3.0f;
        if (stepped) stride.phase += moved / FigurePose::kStride * glm::two_pi<float>();
        const float wanted = stepped ? glm::clamp(moved / dt / 2.5f, 0.0f, 1.0f) : 0.0f;
        stride.walk += (wanted - stride.walk) * glm::min(dt * 8.0f, 1.0f);
        stride.last = at;
    }
    stride.time = glm::max(now, 1e-6f);
    FigureMotion motion;
    motion.walkPhase = stride.phase;
    motion.walk = stride.walk < 0.02f ? 0.0f : stride.walk;
    motion.kind = r.mesh;
    FigureActing::Read(r.GetObject().GetComponentInParent<Animator>(), motion);
    if (motion.walk <= 0.0f && motion.attack < 0.0f && motion.hit < 0.0f && motion.death < 0.0f)
        return -1;
    poses.push_back(FigurePose::Pose(mesh.Pivots(), motion));
    ++stats.posedFigures;
    return static_cast<int>(poses.size() - 1);
}

void SceneRenderer::SetPose(const ShaderProgram& p, int pose) {
    const FigurePose::Matrices& m = poses[static_cast<size_t>(pose)];
    glUniformMatrix4fv(p.Uniform("pose"), kFigureParts, GL_FALSE, glm::value_ptr(m[0]));
}

void SceneRenderer::AddTerrain(const Renderer& r, glm::vec3 eye, float farClip) {
    const TerrainCollider* terrain = r.GetComponent<TerrainCollider>();
    if (!terrain || terrain->Heights().empty()) return;
    // A terrain read from a height map keeps its drawing across scene loads (the island is
    // loaded again on every death); one given sample by sample is drawn for this collider.
    const void* key = terrain->HeightMapAsset()
                          ? static_cast<const void*>(terrain->HeightMapAsset().asset)
                          : static_cast<const void*>(terrain);
    auto& view = terrains[key];
    if (!view) view = std::make_unique<TerrainView>(*terrain, r.paths.asset);
    const glm::mat4& toWorld = r.GetTransform().LocalToWorld();
    ground = Ground{view.get(),
                    terrain,
                    r.paths.asset,
                    toWorld,
                    glm::length(glm::vec3(toWorld[1])),
                    glm::ivec2(terrain->SamplesX(), terrain->SamplesZ())};
    for (const TerrainView::Chunk& chunk : view->Chunks()) {
        const glm::vec3 center(toWorld * glm::vec4(chunk.center, 1.0f));
        const float radius = chunk.radius * LargestScale(toWorld);
        if (!InSight(frustum, eye, center, radius, farClip)) {
            ++stats.culled;
            continue;
        }
        opaque.push_back(
            Item{chunk.mesh.get(), toWorld, glm::vec3(1.0f), true, true, center, radius});
    }
}

void SceneRenderer::Collect(World& world, const ViewCamera& camera, float aspect) {
    opaque.clear();
    seas.clear();
    poses.clear();
    std::erase_if(strides, [](const auto& entry) { return !ObjectTable::Get(entry.first); });
    stats = Stats{};
    ground = Ground{};
    shores.clear();
    shoreHeight = -1e6f;
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    frustum = FrustumPlanes(viewProjection);
    SceneGeometry shapes;
    std::vector<glm::vec3> positions;
    std::vector<int> triangles;
    meshes.ForgetDeadMeshes();
    for (Renderer* r : RenderLists::LiveRenderers(world)) {
        if (!r->IsActiveAndEnabled()) continue;
        if (r->mesh == MeshKind::Terrain) {
            AddTerrain(*r, camera.position, camera.farClip);
            continue;
        }
        // The sea's level paints the shore and keeps grass off the beach, seen or not.
        if (IsWater(*r)) shoreHeight = glm::max(shoreHeight, r->GetTransform().LocalToWorld()[3].y);
        // A renderer left on its default shows the game's own mesh when its object has one
        // (the sea's waves), else its colliders.
        const MeshFilter* filter =
            r->mesh == MeshKind::Collider ? r->GetComponent<MeshFilter>() : nullptr;
        const GpuMesh* mesh = nullptr;
        if (const Mesh* game = filter ? filter->mesh.Get() : nullptr) {
            // A mesh the game changes (the waves) is culled by where it was last uploaded,
            // with room for how far it may have moved since: one out of sight is neither
            // brought up to date nor uploaded again.
            if (const GpuMesh* last = meshes.LastUpload(*game)) {
                const glm::mat4& model = r->GetTransform().LocalToWorld();
                const glm::vec3 center(model * glm::vec4(last->Center(), 1.0f));
                const float radius = last->Radius() * LargestScale(model) + 2.0f;
                if (!InSight(frustum, camera.position, center, radius, camera.farClip)) {
                    ++stats.culled;
                    continue;
                }
            }
            const glm::vec3 color = r->MainColor();
            mesh = meshes.For(*game, color.r >= 0.0f ? color : glm::vec3(0.7f));
            if (!mesh) continue;
        } else if (r->mesh == MeshKind::Collider) {
            const glm::vec3 color = r->MainColor().r >= 0.0f ? r->MainColor() : glm::vec3(0.7f);
            for (Collider* c : r->GetObject().GetComponents<Collider>()) {
                if (!c->IsEnabled() || c->IsTrigger()) continue;
                positions.clear();
                triangles.clear();
                c->AppendTriangles(positions, triangles);
                shapes.Append(positions, triangles, color);
            }
            continue;
        }
        if (!mesh) mesh = meshes.For(*r);
        if (!mesh) continue;
        const glm::mat4& model = r->GetTransform().LocalToWorld();
        const glm::vec3 center(model * glm::vec4(mesh->Center(), 1.0f));
        const float radius = mesh->Radius() * LargestScale(model);
        // The sea's foam reads every shore, seen or not.
        if (LooksLikeGround(*r)) shores.push_back({r->mesh, r->size, r->seed, model});
        // Small things go first as the eye moves away: the quality decides how soon.
        const bool water = IsWater(*r);
        const float reach =
            camera.farClip * (!water && radius < 1.5f ? quality.smallPropDistance : 1.0f);
        if (!InSight(frustum, camera.position, center, radius, reach)) {
            ++stats.culled;
            continue;
        }
        if (water) {
            seas.push_back(Item{mesh, model,
                                r->MainColor().r >= 0
                                    ? r->MainColor() / glm::vec3(0.2f, 0.45f, 0.6f)
                                    : glm::vec3(1.0f),
                                false, false});
            continue;
        }
        const int pose = mesh->Pivots().empty() ? -1 : PoseFigure(*r, *mesh);
        opaque.push_back(Item{mesh, model, glm::vec3(1.0f), r->castShadows, LooksLikeGround(*r),
                              center, radius, pose});
    }
    if (!shapes.indices.empty()) {
        colliderShapes.Upload(FlatMesh(shapes), true);
        opaque.push_back(Item{&colliderShapes, glm::mat4(1.0f), glm::vec3(1.0f), true, false,
                              glm::vec3(0), 1e9f});
    }
    // Nearest first, so the depth test turns away hidden pixels before they are shaded.
    std::sort(opaque.begin(), opaque.end(), [&](const Item& a, const Item& b) {
        return glm::length(a.center - camera.position) - a.radius <
               glm::length(b.center - camera.position) - b.radius;
    });
    stats.drawn = static_cast<int>(opaque.size() + seas.size());
}

void SceneRenderer::DrawShadows(const ViewCamera& camera) {
    const ShaderProgram& still = shadow.For(0);
    const ShaderProgram& moving = shadow.For(SceneShaders::kPosed);
    shadowsOn = quality.shadowSize > 0 && still.Valid() && moving.Valid();
    if (!shadowsOn) return;
    const float radius = quality.shadowDistance * 0.5f;
    const glm::vec3 focus = camera.position + camera.forward * radius * 0.8f;
    // The map is drawn again every few frames only, unless the eye has moved on: the island
    // stands still, and what moves lets its shadow trail by a frame or two.
    ++shadowAge;
    if (shadowMap.Size() == quality.shadowSize && shadowAge < quality.shadowInterval &&
        glm::length(focus - shadowFocus) < radius * 0.05f)
        return;
    shadowAge = 0;
    shadowFocus = focus;
    shadowMap.Begin(quality.shadowSize, focus, glm::normalize(kToSun), radius);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Front faces culled off the sun's side would need consistent winding; a slope-scaled
    // offset keeps the lit faces from shadowing themselves instead.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (const ShaderProgram* p : {&still, &moving}) {
        glUseProgram(p->Id());
        SetMatrix(*p, "lightViewProjection", shadowMap.LightViewProjection());
        for (const Item& item : opaque) {
            // Only what stands inside the shadow map's reach can cast into it.
            if ((item.pose >= 0) != (p == &moving) || !item.shadows ||
                glm::length(item.center - focus) - item.radius > radius * 1.5f)
                continue;
            SetMatrix(*p, "model", item.model);
            if (item.pose >= 0) SetPose(*p, item.pose);
            item.mesh->Draw();
        }
    }
    // Tufts cast shadows only where the GPU can afford a second pass over thousands of them.
    if (quality.grassShadows) {
        glUseProgram(still.Id());
        SetMatrix(still, "model", glm::mat4(1.0f));
        grass.Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowMap.End();
}

void SceneRenderer::SetShared(const ShaderProgram& p, const ViewCamera& camera,
                              const glm::mat4& viewProjection, float time) {
    glUseProgram(p.Id());
    SetMatrix(p, "viewProjection", viewProjection);
    SetVector(p, "eye", camera.position);
    SetVector(p, "toSun", glm::normalize(kToSun));
    // Clear over the first half of the view, fully faded just short of the far clipping plane:
    // at the default draw distance (40 m) the meadow round the player reads sharp and only the
    // edge of the view melts into the haze.
    glUniform2f(p.Uniform("fogRange"), camera.farClip * 0.5f, camera.farClip * 0.97f);
    glUniform1f(p.Uniform("time"), time);
    glUniform1f(p.Uniform("shadowTexel"),
                1.0f / static_cast<float>(glm::max(quality.shadowSize, 1)));
    glUniform1i(p.Uniform("shadowMap"), 0);
    glUniform1i(p.Uniform("groundHeights"), 1);
    SetMatrix(p, "shadowMatrix", shadowMap.LightViewProjection());
    glUniform1f(p.Uniform("shoreHeight"), shoreHeight);
    SetVector(p, "lampColor", lamp.color);
    SetVector(p, "lampPosition", lamp.position);
    SetVector(p, "lampDirection", lamp.direction);
    glUniform1f(p.Uniform("lampCone"), lamp.cone);
    glUniform1f(p.Uniform("lampRange"), lamp.range);
}

void SceneRenderer::FindLamp(World& world, glm::vec3 eye) {
    // One light beside the sun: the nearest that reaches the eye's surroundings (on a phone's
    // GPU every light is a cost on every pixel).
    lamp = Lamp{};
    float nearest = 1e30f;
    for (Light* light : RenderLists::LiveLights(world)) {
        if (!light->IsActiveAndEnabled() || light->intensity <= 0.0f || light->range <= 0.0f)
            continue;
        const Transform& t = light->GetTransform();
        const float d = glm::length(t.Position() - eye) - light->range;
        if (d >= nearest) continue;
        nearest = d;
        lamp.color = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        lamp.position = t.Position();
        lamp.direction = t.Forward();
        lamp.range = light->range;
        lamp.cone = light->kind == LightType::Spot
                        ? std::cos(glm::radians(glm::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f))
                        : -1.0f;
    }
}

void SceneRenderer::DrawItems(const ShaderProgram& p, const std::vector<Item>& list, bool terrain,
                              bool posed) {
    for (const Item& item : list) {
        if (item.terrain != terrain || (item.pose >= 0) != posed) continue;
        SetMatrix(p, "model", item.model);
        glUniformMatrix3fv(p.Uniform("normalMatrix"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverseTranspose(glm::mat3(item.model))));
        SetVector(p, "tint", item.tint);
        if (item.pose >= 0) SetPose(p, item.pose);
        item.mesh->Draw();
    }
}

void SceneRenderer::SetSeaGround(const ShaderProgram& sea) {
    shoreHeights.Update(shores);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shoreHeights.Texture());
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(sea.Uniform("shoreHeights"), 2);
    glUniform1f(sea.Uniform("hasShore"), shoreHeights.Empty() ? 0.0f : 1.0f);
    const glm::vec4 rect = shoreHeights.Rect();
    glUniform4f(sea.Uniform("shoreRect"), rect.x, rect.y, rect.z, rect.w);
    glUniform2f(sea.Uniform("shoreSamples"), shoreHeights.Samples().x, shoreHeights.Samples().y);
}

void SceneRenderer::DrawDebug(World& world, const glm::mat4& viewProjection) {
    SceneGeometry all = SceneGeometry::Collect(world, true);
    if (all.indices.empty() || !lines.Valid()) return;
    MeshData mesh;
    mesh.positions.reserve(all.vertices.size());
    for (const auto& v : all.vertices) {
        mesh.positions.push_back(v.position);
        mesh.colors.push_back(v.color);
    }
    mesh.indices = all.indices;
    debugShapes.Upload(mesh, true);
    glUseProgram(lines.Id());
    SetMatrix(lines, "viewProjection", viewProjection);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_DEPTH_TEST);
    debugShapes.Draw();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void SceneRenderer::Draw(World& world, const ViewCamera& camera, glm::ivec2 size, float time) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (size.x <= 0 || size.y <= 0) {
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    quality = RenderQuality::ForLevel(GraphicsSettings::QualityLevel(),
                                      static_cast<int>(GraphicsSettings::QualityNames().size()));
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    glVertexAttrib4f(3, 0.0f, 0.0f, 0.0f, 1.0f);
    Collect(world, camera, aspect);
    FindLamp(world, camera.position);
    if (ground.view) {
        grass.Update(*ground.collider, ground.paths, ground.toWorld, camera.position,
                     quality.grassDensity, glm::min(quality.grassRadius, camera.farClip),
                     shoreHeight);
    } else {
        grass.Clear();
    }
    grass.Cull(frustum);
    stats.grassTufts = grass.DrawnCount();
    stats.shadowSize = quality.shadowSize;
    stats.msaaSamples = quality.msaaSamples;
    DrawShadows(camera);

    bool effects = false;
    for (PostProcessLayer* layer : RenderLists::LivePostProcessLayers(world))
        effects = effects || layer->IsActiveAndEnabled();
    const bool offscreen = effects || quality.msaaSamples > 0;
    if (offscreen)
        target.Begin(size, quality.msaaSamples);
    else
        glViewport(0, 0, size.x, size.y);
    glClearColor(0.72f, 0.83f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowMap.Texture() : 0);

    // Props first, then the ground: the ground's paint is the costlier, and what stands on it
    // hides some of it from the depth test.
    using namespace SceneShaders;
    const unsigned features =
        (shadowsOn ? kShadows : 0u) | (quality.softShadows ? kSoftShadows : 0u) |
        (quality.fineDetail ? kFineDetail : 0u) | (lamp.color != glm::vec3(0.0f) ? kLamp : 0u);
    const ShaderProgram& props = lit.For(features);
    const ShaderProgram& figures = lit.For(features | kPosed);
    const ShaderProgram& terrain = lit.For(features | kTerrain);
    if (props.Valid()) {
        SetShared(props, camera, viewProjection, time);
        DrawItems(props, opaque, false, false);
    }
    if (stats.posedFigures > 0 && figures.Valid()) {
        SetShared(figures, camera, viewProjection, time);
        DrawItems(figures, opaque, false, true);
    }
    if (terrain.Valid()) {
        SetShared(terrain, camera, viewProjection, time);
        DrawItems(terrain, opaque, true, false);
    }
    const ShaderProgram& tufts = lit.For(features | kGrass);
    if (stats.grassTufts && tufts.Valid()) {
        SetShared(tufts, camera, viewProjection, time);
        SetMatrix(tufts, "model", glm::mat4(1.0f));
        glUniformMatrix3fv(tufts.Uniform("normalMatrix"), 1, GL_FALSE,
                           glm::value_ptr(glm::mat3(1.0f)));
        SetVector(tufts, "tint", glm::vec3(1.0f));
        grass.Draw();
    }

    // The sky after the solids, on the far plane: only the pixels nothing covers are shaded.
    if (sky.Valid()) {
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        SetShared(sky, camera, viewProjection, time);
        SetMatrix(sky, "inverseViewProjection", glm::inverse(viewProjection));
        glBindVertexArray(emptyArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }

    const ShaderProgram& sea = water.For(features & (kShadows | kSoftShadows));
    if (!seas.empty() && sea.Valid()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        SetShared(sea, camera, viewProjection, time);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, ground.view ? ground.view->HeightTexture() : 0);
        glActiveTexture(GL_TEXTURE0);
        glUniform1f(sea.Uniform("hasGround"), ground.view ? 1.0f : 0.0f);
        if (ground.view) {
            const glm::vec4 rect = ground.view->GroundRect(ground.toWorld);
            glUniform4f(sea.Uniform("groundRect"), rect.x, rect.y, rect.z, rect.w);
            glUniform2f(sea.Uniform("groundLevel"), ground.toWorld[3].y, ground.scaleY);
            glUniform2f(sea.Uniform("groundSamples"), static_cast<float>(ground.samples.x),
                        static_cast<float>(ground.samples.y));
        }
        SetSeaGround(sea);
        DrawItems(sea, seas, false, false);
        glDisable(GL_BLEND);
    }
    const glm::vec3 right = glm::normalize(glm::cross(camera.up, camera.forward));
    particles.Draw(world, viewProjection, right, glm::normalize(glm::cross(camera.forward, right)));
    stats.particles = particles.LastCount();
    if (debugColliders) DrawDebug(world, viewProjection);

    if (offscreen) {
        target.Resolve();
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(post.Id());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, target.Texture());
        glUniform1i(post.Uniform("picture"), 0);
        glUniform1f(post.Uniform("effects"), effects ? 1.0f : 0.0f);
        glUniform1f(post.Uniform("bloom"), quality.bloom ? 1.0f : 0.0f);
        glUniform2f(post.Uniform("texel"), 1.0f / static_cast<float>(size.x),
                    1.0f / static_cast<float>(size.y));
        glBindVertexArray(emptyArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
