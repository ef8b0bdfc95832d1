#include "frontend/FramePainter.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frontend/SceneRenderer.h"
#include "frontend/VideoPainter.h"
#include "frontend/ViewCamera.h"
#include "frontend/WidgetPainter.h"
#include "platform/time/Time.h"

#include <glm/trigonometric.hpp>

FramePainter::FramePainter(World& world)
    : world(world),
      scene(std::make_unique<SceneRenderer>()),
      widgets(std::make_unique<WidgetPainter>()) {
    const char* debug = std::getenv("ISLE_DEBUG_COLLIDERS");
    scene->SetDebugColliders(debug && std::strcmp(debug, "1") == 0);
    view = Screenshot::ViewFromEnvironment();
}

FramePainter::~FramePainter() = default;

void FramePainter::Draw(glm::ivec2 drawableSize) {
    // The debug view is the developer's, not the game's: it is read here, never from the
    // game's input snapshot, so no input script or component can see it.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const bool held = keys && keys[SDL_SCANCODE_F3];
    if (held && !debugKeyHeld) scene->SetDebugColliders(!scene->DebugColliders());
    debugKeyHeld = held;

    ViewCamera camera = ViewCamera::Find(world);
    if (view) {
        const float yaw = glm::radians(view->yaw), pitch = glm::radians(view->pitch);
        camera.position = glm::vec3(view->x, view->y, view->z);
        camera.forward = glm::vec3(std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                                   std::cos(yaw) * std::cos(pitch));
        camera.up = glm::vec3(-std::sin(yaw) * std::sin(pitch), std::cos(pitch),
                              -std::cos(yaw) * std::sin(pitch));
        if (view->far > 0.0f) camera.farClip = view->far;
    }
    // Under a video that hides the whole picture the scene would be drawn for nobody.
    if (VideoPainter::Backdrop()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableSize.x, drawableSize.y);
    } else {
        scene->Draw(world, camera, drawableSize, Time::RealTimeSinceStart());
    }
    const float aspect =
        drawableSize.y > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(drawableSize.y)
                           : 1.0f;
    widgets->Draw(drawableSize, camera.Projection(aspect) * camera.View());
}
