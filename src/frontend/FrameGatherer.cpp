#include "frontend/FrameGatherer.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frontend/AdsPainter.h"
#include "frontend/SceneCollector.h"
#include "frontend/VideoPainter.h"
#include "frontend/ViewCamera.h"
#include "frontend/WidgetPainter.h"
#include "platform/time/Time.h"

#include <glm/trigonometric.hpp>

FrameGatherer::FrameGatherer(World& world)
    : world(world),
      scene(std::make_unique<SceneCollector>()),
      widgets(std::make_unique<WidgetPainter>()) {
    const char* debug = std::getenv("ISLE_DEBUG_COLLIDERS");
    scene->SetDebugColliders(debug && std::strcmp(debug, "1") == 0);
    view = Screenshot::ViewFromEnvironment();
}

FrameGatherer::~FrameGatherer() = default;

FramePacket FrameGatherer::Gather(glm::ivec2 drawableSize) {
    FramePacket packet;
    packet.size = drawableSize;
    packet.time = Time::RealTimeSinceStart();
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
        camera.up = glm::vec3(std::sin(yaw) * std::sin(pitch), std::cos(pitch),
                              std::cos(yaw) * std::sin(pitch));
        if (view->far > 0.0f) camera.farClip = view->far;
    }
    // Under a full-screen advertisement or a video that hides the whole picture the scene
    // would be gathered and drawn for nobody: the render thread clears to its backdrop instead.
    packet.backdrop = AdsPainter::Backdrop();
    if (!packet.backdrop) packet.backdrop = VideoPainter::Backdrop();
    if (!packet.backdrop) scene->Collect(world, camera, drawableSize, packet.scene);
    const float aspect =
        drawableSize.y > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(drawableSize.y)
                           : 1.0f;
    widgets->Draw(drawableSize, camera.Projection(aspect) * camera.View(), camera.position,
                  packet.ui);
    return packet;
}
