#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/FramePacket.h"
#include "frontend/PassTimes.h"

class SceneRenderer;
class UiPainter;

// Draws frame packets into the current OpenGL context: the scene, then the widgets over it.
// Lives on the render thread, which made it with the context current there.
class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws the packet; its pixels read back (RGBA, bottom row first) when it asks for them,
    // else nothing.
    std::vector<std::uint8_t> Draw(const FramePacket& packet);
    // Lets go of uploads that neither the game nor the packet in hand holds any more.
    void Sweep();
    // What the passes of the frames that asked to be timed cost so far.
    const PassTimes& Passes() const { return passes; }

private:
    PassTimes passes;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiPainter> ui;
};
