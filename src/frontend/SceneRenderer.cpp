/*
 * Turns one packet into a finished frame through OpenGL. Draw keeps the packet, its quality and
 * the timing in members that the drawing helpers read, so those helpers rely on being called from
 * inside Draw. Grass is culled and the shadow map brought up to date first, because later passes
 * use both; then come the solid things, the sky behind them, the blended sea and the particles.
 * All of it goes straight to the window or, for effects or multisampling, to a target that one
 * last full-screen triangle copies there. Terrain uploads are made on first need and kept until
 * Sweep finds them let go.
 */
#include "frontend/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/SceneShaders.h"
#include "frontend/TerrainSource.h"
#include "frontend/TerrainView.h"
#include "frontend/ViewCamera.h"

namespace {

// glUniform calls write to the program in use, so `p` must be current. GL_FALSE because glm
// already stores its columns the way GL reads them.
void SetMatrix(const ShaderProgram& p, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void SetVector(const ShaderProgram& p, const char* name, glm::vec3 v) {
    glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v));
}

}  // namespace

// Water shares the lit vertex stage, so the sea takes the same mesh attributes and matrices as the
// props. A GL context must be current here, and again in the destructor.
SceneRenderer::SceneRenderer()
    : lit(SceneShaders::kLitVertex, SceneShaders::kLitFragment),
      water(SceneShaders::kLitVertex, SceneShaders::kWaterFragment),
      shadow(SceneShaders::kShadowVertex, SceneShaders::kShadowFragment),
      sky(SceneShaders::kSkyVertex, SceneShaders::kSkyFragment),
      post(SceneShaders::kPostVertex, SceneShaders::kPostFragment),
      lines(SceneShaders::kLineVertex, SceneShaders::kLineFragment) {
    // A core profile draws nothing without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyArray);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &emptyArray);
}

// The result is borrowed from a cache. It is null for a missing terrain or a chunk number past the
// view's last one, and callers skip such items.
const GpuMesh* SceneRenderer::MeshOf(const Item& item) {
    if (item.chunk < 0) return meshes.Get(item.mesh);
    const TerrainView* view = ViewOf(item.terrain);
    return view && static_cast<size_t>(item.chunk) < view->Chunks().size()
               ? view->Chunks()[static_cast<size_t>(item.chunk)].mesh.get()
               : nullptr;
}

const TerrainView* SceneRenderer::ViewOf(const std::shared_ptr<const TerrainSource>& terrain) {
    if (!terrain) return nullptr;
    TerrainUpload& upload = terrains[terrain.get()];
    if (!upload.view) {
        // Holding the source keeps its address from being reused, so the raw pointer that keys the
        // map cannot come to mean another terrain.
        upload.source = terrain;
        upload.view = std::make_unique<TerrainView>(*terrain);
    }
    return upload.view.get();
}

// A packet that still lists a terrain holds a reference of its own, which keeps the count above
// one and the upload in place.
void SceneRenderer::Sweep() {
    meshes.Sweep();
    // A count of one is this map's own reference: the game has let the terrain go.
    std::erase_if(terrains, [](const auto& entry) { return entry.second.source.use_count() == 1; });
}

// `pose` must be a valid index into the packet's poses: callers test for −1 first. The matrices
// are read as one contiguous run starting at the first.
void SceneRenderer::SetPose(const ShaderProgram& p, int pose) {
    const FigurePose::Matrices& m = scene->poses[static_cast<size_t>(pose)];
    glUniformMatrix4fv(p.Uniform("pose"), kFigureParts, GL_FALSE, glm::value_ptr(m[0]));
}

// Each byte is xored in and the hash multiplied, the FNV-1a way, so order matters: the same
// casters listed in another order give another signature and count as a change.
std::uint64_t SceneRenderer::CasterSignature() const {
    // What the shadow map was drawn from: each caster's mesh, place and pose.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* bytes, size_t count) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < count; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const std::vector<Item>* list : {&scene->opaque, &scene->casters}) {
        for (const Item& item : *list) {
            if (!item.shadows) continue;
            const void* mesh = item.mesh ? static_cast<const void*>(item.mesh.get())
                                         : static_cast<const void*>(item.terrain.get());
            // The address itself is hashed, not what it points to, since sources never change. A
            // terrain's chunks share one address and are told apart by the chunk number mixed in
            // next.
            mix(&mesh, sizeof mesh);
            mix(&item.chunk, sizeof item.chunk);
            mix(glm::value_ptr(item.model), sizeof(glm::mat4));
            // The matrices rather than the index: a moving figure may keep its index while its
            // limbs move.
            if (item.pose >= 0)
                mix(glm::value_ptr(scene->poses[static_cast<size_t>(item.pose)][0]),
                    sizeof(FigurePose::Matrices));
        }
    }
    return h;
}

// Leaves `shadowsOn` for the lit passes to read, and redraws the map only when needed; otherwise
// they go on using the depth of an earlier frame. Both programs must be valid, or the frame has no
// shadows at all.
void SceneRenderer::DrawShadows() {
    const ShaderProgram& still = shadow.For(0);
    const ShaderProgram& moving = shadow.For(SceneShaders::kPosed);
    const ShadowVolume& volume = scene->shadow;
    shadowsOn = volume.size > 0 && still.Valid() && moving.Valid();
    if (!shadowsOn) return;
    // The map is drawn again only when the box has moved a step, or something in it has moved
    // (at most every few frames: what moves lets its shadow trail by a frame or two); swaying
    // grass, where it casts, counts as moving all the time.
    ++shadowAge;
    const std::uint64_t casters = CasterSignature();
    // A changed size or volume skips the wait below, as the old map no longer covers the right
    // box.
    const bool moved = shadowMap.Size() != volume.size || !(volume == shadowVolume);
    // With an interval of 3, a redraw sets the age to 0, the next two frames reach 1 and 2 and
    // keep the map, and the third may draw it again.
    const bool stirred =
        (casters != shadowCasters || quality.grassShadows) && shadowAge >= quality.shadowInterval;
    if (!moved && !stirred) return;
    shadowAge = 0;
    shadowVolume = volume;
    shadowCasters = casters;
    ++shadowDraws;
    shadowMap.Begin(volume);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Front faces culled off the sun's side would need consistent winding; a slope-scaled
    // offset keeps the lit faces from shadowing themselves instead.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes depth away from the sun by 1.5 times the polygon's slope plus two of the smallest
    // depth steps.
    glPolygonOffset(1.5f, 2.0f);
    for (const ShaderProgram* p : {&still, &moving}) {
        glUseProgram(p->Id());
        SetMatrix(*p, "lightViewProjection", shadowMap.LightViewProjection());
        // What is in view and what is out of it alike: the game's thread kept only what lies
        // inside the map's own box.
        for (const std::vector<Item>* list : {&scene->opaque, &scene->casters}) {
            for (const Item& item : *list) {
                // Each program walks both lists but takes only its own kind, so programs are
                // switched once rather than per item.
                if ((item.pose >= 0) != (p == &moving) || !item.shadows) continue;
                const GpuMesh* mesh = MeshOf(item);
                if (!mesh) continue;
                SetMatrix(*p, "model", item.model);
                if (item.pose >= 0) SetPose(*p, item.pose);
                mesh->Draw();
            }
        }
    }
    // Tufts cast shadows only where the GPU can afford a second pass over thousands of them.
    if (quality.grassShadows) {
        // The light's matrix is still set from the loop above, as uniforms stay with their
        // program. The model is whatever the last item left, so it is reset: tufts are placed by
        // their instance attribute.
        glUseProgram(still.Id());
        SetMatrix(still, "model", glm::mat4(1.0f));
        grass.Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowMap.End();
}

// Makes `p` current as well as filling it, so it must come before DrawItems, which binds no
// program. The fog's reach follows the far plane: at 40 m it starts at 20 m and is full at 38.8 m.
void SceneRenderer::SetShared(const ShaderProgram& p, const ViewCamera& camera,
                              const glm::mat4& viewProjection, float time) {
    glUseProgram(p.Id());
    SetMatrix(p, "viewProjection", viewProjection);
    SetVector(p, "eye", camera.position);
    SetVector(p, "toSun", glm::normalize(ShadowVolume::kToSun));
    // Clear over the first half of the view, fully faded just short of the far clipping plane:
    // at the default draw distance (40 m) the meadow round the player reads sharp and only the
    // edge of the view melts into the haze.
    glUniform2f(p.Uniform("fogRange"), camera.farClip * 0.5f, camera.farClip * 0.97f);
    glUniform1f(p.Uniform("time"), time);
    // The floor of 1 keeps a shadow size of 0 from dividing by zero.
    glUniform1f(p.Uniform("shadowTexel"),
                1.0f / static_cast<float>(glm::max(quality.shadowSize, 1)));
    // These units must match what Draw binds. The two samplers differ in type, and GL refuses to
    // draw when such samplers share a unit.
    glUniform1i(p.Uniform("shadowMap"), 0);
    glUniform1i(p.Uniform("groundHeights"), 1);
    SetMatrix(p, "shadowMatrix", shadowMap.LightViewProjection());
    glUniform1f(p.Uniform("shoreHeight"), scene->shoreHeight);
    const ScenePacket::Lamp& lamp = scene->lamp;
    SetVector(p, "lampColor", lamp.color);
    SetVector(p, "lampPosition", lamp.position);
    SetVector(p, "lampDirection", lamp.direction);
    glUniform1f(p.Uniform("lampCone"), lamp.cone);
    glUniform1f(p.Uniform("lampRange"), lamp.range);
}

// An item is drawn only if it matches all three flags, so each call in Draw picks its own share of
// one list. The program must already be in use.
void SceneRenderer::DrawItems(const ShaderProgram& p, const std::vector<Item>& list, bool terrain,
                              bool posed, bool glow) {
    for (const Item& item : list) {
        if (item.terrainSurface != terrain || (item.pose >= 0) != posed || item.glow != glow)
            continue;
        const GpuMesh* mesh = MeshOf(item);
        if (!mesh) continue;
        SetMatrix(p, "model", item.model);
        // The inverse transpose keeps normals upright on unevenly scaled models. Stretched by 2
        // along x, the normal (1, 1, 0) becomes (0.5, 1, 0), still square to the edge (1, −1, 0),
        // now (2, −1, 0).
        glUniformMatrix3fv(p.Uniform("normalMatrix"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverseTranspose(glm::mat3(item.model))));
        SetVector(p, "tint", item.tint);
        if (item.pose >= 0) SetPose(p, item.pose);
        mesh->Draw();
    }
}

// Needs `sea` in use. Update comes first so that the texture, rectangle and sample counts read
// below describe this frame's shores.
void SceneRenderer::SetSeaGround(const ShaderProgram& sea) {
    shoreHeights.Update(scene->shores);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shoreHeights.Texture());
    // Back to unit 0, which other binds take as the active one.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(sea.Uniform("shoreHeights"), 2);
    glUniform1f(sea.Uniform("hasShore"), shoreHeights.Empty() ? 0.0f : 1.0f);
    const glm::vec4 rect = shoreHeights.Rect();
    glUniform4f(sea.Uniform("shoreRect"), rect.x, rect.y, rect.z, rect.w);
    glUniform2f(sea.Uniform("shoreSamples"), shoreHeights.Samples().x, shoreHeights.Samples().y);
}

void SceneRenderer::DrawDebug(const glm::mat4& viewProjection) {
    const GpuMesh* shapes = meshes.Get(scene->debugShapes);
    if (!shapes || !lines.Valid()) return;
    glUseProgram(lines.Id());
    SetMatrix(lines, "viewProjection", viewProjection);
    // Polygon mode is global state: left on lines, the full-screen triangle of the last pass would
    // be drawn as an outline.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_DEPTH_TEST);
    shapes->Draw();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void SceneRenderer::Lap(PassTimes::Pass pass) {
    if (times) times->Lap(pass);
}

void SceneRenderer::Draw(const ScenePacket& packet, glm::ivec2 size, float time,
                         PassTimes* timing) {
    times = timing;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // Without this the aspect below would divide by a height of zero.
    if (size.x <= 0 || size.y <= 0) {
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    scene = &packet;
    const ViewCamera& camera = packet.camera;
    quality = packet.quality;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    // Meshes with no instance array read this constant for attribute 3: no offset and a scale of
    // 1. The GL default of (0, 0, 0, 1) may have been changed since.
    glVertexAttrib4f(3, 0.0f, 0.0f, 0.0f, 1.0f);
    if (packet.ground.terrain)
        grass.Show(packet.grass);
    else
        grass.Clear();
    // Before DrawShadows, which may draw the tufts too.
    grass.Cull(packet.frustum);
    const TerrainView* ground = ViewOf(packet.ground.terrain);
    DrawShadows();
    Lap(PassTimes::kShadows);

    const bool effects = packet.effects;
    const bool offscreen = effects || quality.msaaSamples > 0;
    if (offscreen)
        target.Begin(size, quality.msaaSamples);
    else
        glViewport(0, 0, size.x, size.y);
    // The same colour as the shaders' horizon, so the background still matches the haze if the sky
    // cannot be drawn.
    glClearColor(0.72f, 0.83f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Both sides of a face are drawn; the lit shader turns the normal toward the eye to suit.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    Lap(PassTimes::kRest);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowMap.Texture() : 0);

    // Props first, then the ground: the ground's paint is the costlier, and what stands on it
    // hides some of it from the depth test.
    using namespace SceneShaders;
    // A black lamp drops the lamp's code from the shader instead of adding zero at each pixel.
    const unsigned features = (shadowsOn ? kShadows : 0u) |
                              (quality.softShadows ? kSoftShadows : 0u) |
                              (quality.fineDetail ? kFineDetail : 0u) |
                              (packet.lamp.color != glm::vec3(0.0f) ? kLamp : 0u);
    const ShaderProgram& props = lit.For(features);
    const ShaderProgram& figures = lit.For(features | kPosed);
    const ShaderProgram& terrain = lit.For(features | kTerrain);
    if (props.Valid()) {
        SetShared(props, camera, viewProjection, time);
        DrawItems(props, packet.opaque, false, false);
    }
    if (!packet.poses.empty() && figures.Valid()) {
        SetShared(figures, camera, viewProjection, time);
        DrawItems(figures, packet.opaque, false, true);
    }
    // What gives off its own light, unlit: nothing of the sun, the shade or the lamp to pay.
    const ShaderProgram& glows = lit.For(kGlow);
    if (packet.glows > 0 && glows.Valid()) {
        SetShared(glows, camera, viewProjection, time);
        DrawItems(glows, packet.opaque, false, false, true);
    }
    Lap(PassTimes::kProps);
    if (terrain.Valid()) {
        SetShared(terrain, camera, viewProjection, time);
        DrawItems(terrain, packet.opaque, true, false);
    }
    Lap(PassTimes::kTerrain);
    const ShaderProgram& tufts = lit.For(features | kGrass);
    if (grass.DrawnCount() && tufts.Valid()) {
        SetShared(tufts, camera, viewProjection, time);
        // DrawItems does not run for tufts, so what it would set per item is set here to values
        // that change nothing.
        SetMatrix(tufts, "model", glm::mat4(1.0f));
        glUniformMatrix3fv(tufts.Uniform("normalMatrix"), 1, GL_FALSE,
                           glm::value_ptr(glm::mat3(1.0f)));
        SetVector(tufts, "tint", glm::vec3(1.0f));
        grass.Draw();
    }
    Lap(PassTimes::kGrass);

    // The sky after the solids, on the far plane: only the pixels nothing covers are shaded.
    if (sky.Valid()) {
        // The sky lies at depth 1.0, exactly what the clear wrote, and GL_LESS would reject it. It
        // writes no depth itself.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        SetShared(sky, camera, viewProjection, time);
        SetMatrix(sky, "inverseViewProjection", glm::inverse(viewProjection));
        glBindVertexArray(emptyArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
    Lap(PassTimes::kSky);

    // Only these two switches matter to the water source; masking off the rest avoids compiling
    // identical variants.
    const ShaderProgram& sea = water.For(features & (kShadows | kSoftShadows));
    if (!packet.seas.empty() && sea.Valid()) {
        // Drawn after the solids, so what lies under shallow water is already there to blend with.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        SetShared(sea, camera, viewProjection, time);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, ground ? ground->HeightTexture() : 0);
        glActiveTexture(GL_TEXTURE0);
        glUniform1f(sea.Uniform("hasGround"), ground ? 1.0f : 0.0f);
        if (ground) {
            const ScenePacket::Ground& g = packet.ground;
            const glm::vec4 rect = ground->GroundRect(g.toWorld);
            glUniform4f(sea.Uniform("groundRect"), rect.x, rect.y, rect.z, rect.w);
            // Ground height is origin plus scale times sample: an origin of −2, a scale of 1.5 and
            // a sample of 4 give 4 m.
            glUniform2f(sea.Uniform("groundLevel"), g.toWorld[3].y, g.scaleY);
            glUniform2f(sea.Uniform("groundSamples"), static_cast<float>(g.samples.x),
                        static_cast<float>(g.samples.y));
        }
        SetSeaGround(sea);
        DrawItems(sea, packet.seas, false, false);
        glDisable(GL_BLEND);
    }
    Lap(PassTimes::kSea);
    // The particles' axes across the view. The second cross product gives an up square to the view
    // even when the camera's own is tilted; `up` must not be parallel to `forward`, or there is
    // nothing to normalize.
    const glm::vec3 right = glm::normalize(glm::cross(camera.up, camera.forward));
    particles.Draw(packet.particles, packet.particleIndices, viewProjection, right,
                   glm::normalize(glm::cross(camera.forward, right)));
    if (packet.debugColliders) DrawDebug(viewProjection);

    if (offscreen) {
        target.Resolve();
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(post.Id());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, target.Texture());
        glUniform1i(post.Uniform("picture"), 0);
        // At 0 the pass is a plain copy, which multisampling without effects needs.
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
    // glClear obeys the depth mask, so with it off the next frame could not clear its depth.
    glDepthMask(GL_TRUE);
    Lap(PassTimes::kRest);
    times = nullptr;
}
