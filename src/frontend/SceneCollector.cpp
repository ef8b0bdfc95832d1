#include "frontend/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "frontend/RenderQuality.h"
#include "frontend/SceneGeometry.h"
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
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleSystem.h"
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

// Fire, sparks and lightning: drawn unlit, with a halo, casting no shadow.
bool Glows(const Renderer& r) {
    return r.material && r.material.asset->shader == "Glow";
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

constexpr glm::vec3 kSpark{1.0f, 0.78f, 0.35f};

// The mesh of `shapes` (world triangles), made again every frame but handed over anew only
// when it changed: a new mesh is a new upload, and a shadow map drawn again. Null for none.
std::shared_ptr<const MeshSource> HandOver(const SceneGeometry& shapes, std::uint64_t slot,
                                           const std::shared_ptr<const MeshSource>& last) {
    if (shapes.indices.empty()) return nullptr;
    MeshData flat = FlatMesh(shapes);
    if (last && flat.positions == last->data.positions && flat.colors == last->data.colors)
        return last;
    return MeshSource::Make(std::move(flat), slot, true);
}

// A glow's halo is a few times its size, within bounds: a spark's small, a bolt's no wider
// than a stroke of it ought to light.
constexpr float kHaloScale = 6.0f;
constexpr float kHaloLeast = 0.4f;
constexpr float kHaloMost = 2.5f;
constexpr float kHaloStrength = 0.5f;
// Nearer the eye than this, a glow (the crystal of a weapon in hand) lights nothing round it.
constexpr float kHeldGlow = 1.0f;
// How strongly a glow lights what is round it, against its own colour.
constexpr float kGlowLight = 0.6f;

}  // namespace

SceneCollector::SceneCollector()
    : colliderSlot(MeshSource::NewSlot()),
      glowSlot(MeshSource::NewSlot()),
      debugSlot(MeshSource::NewSlot()) {}

void SceneCollector::AddGlow(glm::vec3 center, float radius, glm::vec3 color, ScenePacket& packet) {
    const float size = glm::clamp(radius * kHaloScale, kHaloLeast, kHaloMost);
    const auto base = static_cast<uint32_t>(packet.particles.size());
    for (glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        packet.particles.push_back({center, corner, glm::vec4(color * kHaloStrength, 1.0f), size});
    packet.particleIndices.insert(packet.particleIndices.end(),
                                  {base, base + 1, base + 2, base, base + 2, base + 3});
    glowSpots.push_back({center, radius, color});
}

int SceneCollector::PoseFigure(const Renderer& r, const MeshSource& mesh, ScenePacket& packet) {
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
    packet.poses.push_back(FigurePose::Pose(mesh.Pivots(), motion));
    ++stats.posedFigures;
    return static_cast<int>(packet.poses.size() - 1);
}

void SceneCollector::AddTerrain(const Renderer& r, glm::vec3 eye, float farClip,
                                ScenePacket& packet) {
    const TerrainCollider* terrain = r.GetComponent<TerrainCollider>();
    if (!terrain || terrain->Heights().empty()) return;
    // A terrain read from a height map keeps its drawing across scene loads (the island is
    // loaded again on every death); one given sample by sample is drawn for this collider.
    const void* key = terrain->HeightMapAsset()
                          ? static_cast<const void*>(terrain->HeightMapAsset().asset)
                          : static_cast<const void*>(terrain);
    auto& source = terrains[key];
    if (!source) source = TerrainSource::Build(*terrain, r.paths.asset);
    const glm::mat4& toWorld = r.GetTransform().LocalToWorld();
    packet.ground = ScenePacket::Ground{source, toWorld, glm::length(glm::vec3(toWorld[1])),
                                        glm::ivec2(terrain->SamplesX(), terrain->SamplesZ())};
    const float scale = LargestScale(toWorld);
    for (size_t i = 0; i < source->chunks.size(); ++i) {
        const TerrainSource::Chunk& chunk = source->chunks[i];
        const glm::vec3 center(toWorld * glm::vec4(chunk.center, 1.0f));
        const float radius = chunk.radius * scale;
        const ScenePacket::Item item{
            nullptr, source,          static_cast<int>(i),
            toWorld, glm::vec3(1.0f), packet.shadow.Reaches(center, radius),
            true,    center,          radius};
        if (InSight(frustum, eye, center, radius, farClip)) {
            packet.opaque.push_back(item);
            continue;
        }
        ++stats.culled;
        // A hill behind the eye still shades the ground in front of it.
        if (item.shadows && glm::length(center - eye) - radius <= farClip)
            packet.casters.push_back(item);
    }
    groundCollider = terrain;
    groundPaths = r.paths.asset;
}

void SceneCollector::CollectRenderers(World& world, const ViewCamera& camera, float aspect,
                                      ScenePacket& packet) {
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    frustum = FrustumPlanes(viewProjection);
    packet.frustum = frustum;
    SceneGeometry shapes;
    SceneGeometry glowShapes;
    glowSpots.clear();
    std::vector<glm::vec3> positions;
    std::vector<int> triangles;
    meshes.ForgetDeadMeshes();
    shoreParts.clear();
    const float smallPropDistance = packet.quality.smallPropDistance;
    for (Renderer* r : RenderLists::LiveRenderers(world)) {
        if (!r->IsActiveAndEnabled()) continue;
        if (r->mesh == MeshKind::Terrain) {
            AddTerrain(*r, camera.position, camera.farClip, packet);
            continue;
        }
        // The sea's level paints the shore and keeps grass off the beach, seen or not.
        if (IsWater(*r))
            packet.shoreHeight =
                glm::max(packet.shoreHeight, r->GetTransform().LocalToWorld()[3].y);
        // A renderer left on its default shows the game's own mesh when its object has one
        // (the sea's waves), else its colliders.
        const MeshFilter* filter =
            r->mesh == MeshKind::Collider ? r->GetComponent<MeshFilter>() : nullptr;
        std::shared_ptr<const MeshSource> mesh;
        if (const Mesh* game = filter ? filter->mesh.Get() : nullptr) {
            // A mesh the game changes (the waves) is culled by where it was last copied, with
            // room for how far it may have moved since: one out of sight is neither brought up
            // to date nor copied again.
            if (const MeshSource* last = meshes.LastCopy(*game)) {
                const glm::mat4& model = r->GetTransform().LocalToWorld();
                const glm::vec3 center(model * glm::vec4(last->center, 1.0f));
                const float radius = last->radius * LargestScale(model) + 2.0f;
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
            const bool glow = Glows(*r);
            for (Collider* c : r->GetObject().GetComponents<Collider>()) {
                if (!c->IsEnabled() || c->IsTrigger()) continue;
                positions.clear();
                triangles.clear();
                c->AppendTriangles(positions, triangles);
                (glow ? glowShapes : shapes).Append(positions, triangles, color);
                if (!glow || positions.empty()) continue;
                glm::vec3 low = positions[0], high = positions[0];
                for (const glm::vec3& p : positions)
                    low = glm::min(low, p), high = glm::max(high, p);
                const glm::vec3 center = (low + high) * 0.5f;
                const float radius = glm::length(high - low) * 0.5f;
                if (InSight(frustum, camera.position, center, radius, camera.farClip))
                    AddGlow(center, radius, color, packet);
            }
            continue;
        }
        if (!mesh) mesh = meshes.For(*r);
        if (!mesh) continue;
        const glm::mat4& model = r->GetTransform().LocalToWorld();
        const glm::vec3 center(model * glm::vec4(mesh->center, 1.0f));
        const float radius = mesh->radius * LargestScale(model);
        // The sea's foam reads every shore, seen or not.
        if (LooksLikeGround(*r)) shoreParts.push_back({mesh, model});
        // Small things go first as the eye moves away: the quality decides how soon.
        const bool water = IsWater(*r);
        const float reach = camera.farClip * (!water && radius < 1.5f ? smallPropDistance : 1.0f);
        const bool near = glm::length(center - camera.position) - radius <= reach;
        const bool glow = Glows(*r);
        const bool casts =
            !water && !glow && r->castShadows && packet.shadow.Reaches(center, radius);
        if (!near || !Visible(frustum, center, radius)) {
            ++stats.culled;
            // Out of view, yet its shadow may fall into it: a tree just past the view's edge
            // shades the ground at that edge.
            if (near && casts) {
                const int pose = mesh->Pivots().empty() ? -1 : PoseFigure(*r, *mesh, packet);
                packet.casters.push_back(ScenePacket::Item{
                    mesh, nullptr, -1, model, glm::vec3(1.0f), true, false, center, radius, pose});
            }
            continue;
        }
        if (water) {
            packet.seas.push_back(ScenePacket::Item{
                mesh, nullptr, -1, model,
                r->MainColor().r >= 0 ? r->MainColor() / glm::vec3(0.2f, 0.45f, 0.6f)
                                      : glm::vec3(1.0f),
                false, false});
            continue;
        }
        const int pose = mesh->Pivots().empty() ? -1 : PoseFigure(*r, *mesh, packet);
        packet.opaque.push_back(ScenePacket::Item{mesh, nullptr, -1, model, glm::vec3(1.0f), casts,
                                                  LooksLikeGround(*r), center, radius, pose, glow});
        if (glow) {
            const glm::vec3 color = r->MainColor();
            AddGlow(center, radius, color.r >= 0.0f ? color : glm::vec3(1.0f), packet);
        }
    }
    // The shores' heights are rasterised again only when the shores change (they stand still).
    if (shoreParts != lastShoreParts) {
        shores = ShoreSource::Build(shoreParts);
        lastShoreParts = shoreParts;
    }
    packet.shores = shores;
    colliderMesh = HandOver(shapes, colliderSlot, colliderMesh);
    if (colliderMesh)
        packet.opaque.push_back(ScenePacket::Item{colliderMesh, nullptr, -1, glm::mat4(1.0f),
                                                  glm::vec3(1.0f), true, false, glm::vec3(0),
                                                  1e9f});
    glowMesh = HandOver(glowShapes, glowSlot, glowMesh);
    if (glowMesh)
        packet.opaque.push_back(ScenePacket::Item{glowMesh, nullptr, -1, glm::mat4(1.0f),
                                                  glm::vec3(1.0f), false, false, glm::vec3(0), 1e9f,
                                                  -1, true});
    // Nearest first, so the depth test turns away hidden pixels before they are shaded.
    std::sort(packet.opaque.begin(), packet.opaque.end(),
              [&](const ScenePacket::Item& a, const ScenePacket::Item& b) {
                  return glm::length(a.center - camera.position) - a.radius <
                         glm::length(b.center - camera.position) - b.radius;
              });
    stats.drawn = static_cast<int>(packet.opaque.size() + packet.seas.size());
    packet.glows =
        static_cast<int>(std::count_if(packet.opaque.begin(), packet.opaque.end(),
                                       [](const ScenePacket::Item& i) { return i.glow; }));
}

void SceneCollector::FindLamp(World& world, glm::vec3 eye, ScenePacket& packet) {
    // One light beside the sun: the nearest that reaches the eye's surroundings (on a phone's
    // GPU every light is a cost on every pixel).
    ScenePacket::Lamp& lamp = packet.lamp;
    lamp = ScenePacket::Lamp{};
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
    if (lamp.color != glm::vec3(0.0f)) return;
    // With no light of its own about, the nearest glow lights what is round it a little: a
    // fireball over the grass, a bolt striking the arena.
    for (const GlowSpot& glow : glowSpots) {
        const float range = glm::clamp(2.0f + glow.radius * 4.0f, 2.0f, 6.0f);
        const float d = glm::length(glow.center - eye);
        if (d < kHeldGlow || d - range >= nearest) continue;
        nearest = d - range;
        lamp.color = glow.color * kGlowLight;
        lamp.position = glow.center;
        lamp.range = range;
        lamp.cone = -1.0f;
    }
}

void SceneCollector::CollectParticles(World& world, ScenePacket& packet) {
    ParticleSystem* system = world.GetSubsystem<ParticleSystem>();
    for (ParticleEffect* effect : LiveComponents(world, system ? &system->Effects() : nullptr)) {
        if (!effect->IsActiveAndEnabled() || effect->Particles().empty()) continue;
        glm::vec3 color = kSpark;
        if (const Renderer* r = effect->GetComponent<Renderer>(); r && r->MainColor().r >= 0.0f)
            color = r->MainColor();
        for (const Particle& p : effect->Particles()) {
            const float left = p.lifetime > 0.0f ? 1.0f - p.age / p.lifetime : 0.0f;
            const float alpha = glm::clamp(left * 4.0f, 0.0f, 1.0f);
            const auto base = static_cast<uint32_t>(packet.particles.size());
            for (glm::vec2 corner :
                 {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
                packet.particles.push_back({p.position, corner, glm::vec4(color, alpha), p.size});
            packet.particleIndices.insert(packet.particleIndices.end(),
                                          {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    stats.particles = packet.particles.size() / 4;
}

void SceneCollector::CollectDebug(World& world, ScenePacket& packet) {
    SceneGeometry all = SceneGeometry::Collect(world, true);
    if (all.indices.empty()) return;
    MeshData mesh;
    mesh.positions.reserve(all.vertices.size());
    for (const auto& v : all.vertices) {
        mesh.positions.push_back(v.position);
        mesh.colors.push_back(v.color);
    }
    mesh.indices = all.indices;
    packet.debugShapes = MeshSource::Make(std::move(mesh), debugSlot, true);
}

void SceneCollector::Collect(World& world, const ViewCamera& camera, glm::ivec2 size,
                             ScenePacket& packet) {
    std::erase_if(strides, [](const auto& entry) { return !ObjectTable::Get(entry.first); });
    stats = Stats{};
    groundCollider = nullptr;
    groundPaths = nullptr;
    packet.camera = camera;
    packet.debugColliders = debugColliders;
    if (size.x <= 0 || size.y <= 0) return;
    packet.quality =
        RenderQuality::ForLevel(GraphicsSettings::QualityLevel(),
                                static_cast<int>(GraphicsSettings::QualityNames().size()));
    packet.shadow =
        ShadowVolume::Place(camera, packet.quality.shadowSize, packet.quality.shadowDistance);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    CollectRenderers(world, camera, aspect, packet);
    FindLamp(world, camera.position, packet);
    if (groundCollider) {
        packet.grass =
            grass.Update(*groundCollider, groundPaths, packet.ground.toWorld, camera.position,
                         packet.quality.grassDensity,
                         glm::min(packet.quality.grassRadius, camera.farClip), packet.shoreHeight);
    } else {
        grass.Clear();
    }
    if (packet.grass)
        for (const auto& list : *packet.grass) stats.grassTufts += list.size();
    for (PostProcessLayer* layer : RenderLists::LivePostProcessLayers(world))
        packet.effects = packet.effects || layer->IsActiveAndEnabled();
    CollectParticles(world, packet);
    if (debugColliders) CollectDebug(world, packet);
}
