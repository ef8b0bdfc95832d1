#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "frontend/FramePacket.h"
#include "frontend/Screenshot.h"

class SceneCollector;
class WidgetPainter;
class World;

// Gathers one frame of a world on the game's thread, at the end of the game's frame, into a
// FramePacket for the render thread: the scene from the camera, then the widgets. F3 switches
// the debug view of the colliders on and off (so does ISLE_DEBUG_COLLIDERS=1 from the start, for
// screenshots); ISLE_SCREENSHOT_VIEW takes the picture from a point of its own.
class FrameGatherer {
public:
    explicit FrameGatherer(World& world);
    ~FrameGatherer();
    FrameGatherer(const FrameGatherer&) = delete;
    FrameGatherer& operator=(const FrameGatherer&) = delete;

    FramePacket Gather(glm::ivec2 drawableSize);
    SceneCollector& Scene() { return *scene; }

private:
    World& world;
    std::unique_ptr<SceneCollector> scene;
    std::unique_ptr<WidgetPainter> widgets;
    bool debugKeyHeld = false;
    std::optional<Screenshot::View> view;  // a picture's own point of view, if asked for
};
