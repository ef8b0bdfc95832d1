/*
 * Turns one packet into OpenGL calls by the first mode that applies: bare, backdrop, timed passes,
 * or the plain scene with widgets. Whichever ran, the wait for the GPU and the read-back follow
 * it; nothing here swaps the buffers.
 */
#include "frontend/FrameRenderer.h"

#include <GL/gl.h>

#include "frontend/SceneRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/UiPainter.h"

FrameRenderer::FrameRenderer()
    : scene(std::make_unique<SceneRenderer>()), ui(std::make_unique<UiPainter>()) {}

FrameRenderer::~FrameRenderer() = default;

std::vector<std::uint8_t> FrameRenderer::Draw(const FramePacket& packet) {
    if (packet.bare) {
        // glClear acts on the framebuffer that is bound, so the default one is bound explicitly.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, packet.size.x, packet.size.y);
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (const std::optional<Color>& b = packet.backdrop) {
        // A clear lays the video's backdrop far cheaper than a full-screen quad.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, packet.size.x, packet.size.y);
        glClearColor(b->r, b->g, b->b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui->Draw(packet.ui, packet.size);
    } else if (packet.timePasses) {
        passes.Start();
        // Read before the scene draws, so that only this frame's shadow draws are added to the
        // total.
        const int drawsBefore = scene->ShadowDraws();
        scene->Draw(packet.scene, packet.size, packet.time, &passes);
        ui->Draw(packet.ui, packet.size);
        passes.Lap(PassTimes::kWidgets);
        ++passes.frames;
        passes.shadowDraws += scene->ShadowDraws() - drawsBefore;
    } else {
        scene->Draw(packet.scene, packet.size, packet.time);
        ui->Draw(packet.ui, packet.size);
    }
    if (packet.finish) glFinish();
    // A drawable with no area gives no pixels even when a capture is asked for, so the caller must
    // expect an empty result.
    if (!packet.capture || packet.size.x <= 0 || packet.size.y <= 0) return {};
    return Screenshot::ReadPixels(packet.size.x, packet.size.y);
}

void FrameRenderer::Sweep() {
    scene->Sweep();
}
