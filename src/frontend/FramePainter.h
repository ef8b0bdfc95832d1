#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "frontend/Screenshot.h"

class SceneRenderer;
class WidgetPainter;
class World;

// Draws one frame of a world into the current OpenGL context: the scene, then the widgets.
// F3 switches the debug view of the colliders on and off (so does ISLE_DEBUG_COLLIDERS=1 from
// the start, for screenshots); ISLE_SCREENSHOT_VIEW takes the picture from a point of its own.
class FramePainter {
public:
    explicit FramePainter(World& world);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    void Draw(glm::ivec2 drawableSize);
    SceneRenderer& Scene() { return *scene; }

private:
    World& world;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<WidgetPainter> widgets;
    bool debugKeyHeld = false;
    std::optional<Screenshot::View> view;  // a picture's own point of view, if asked for
};
