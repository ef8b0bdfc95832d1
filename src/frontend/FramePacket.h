#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "frontend/ScenePacket.h"
#include "frontend/UiPacket.h"
#include "platform/math/Color.h"

// Everything the render thread needs to draw one frame, handed over whole at the end of the
// game's frame. It owns its contents; the sources it shares with the game never change.
struct FramePacket {
    int frame = 0;
    glm::ivec2 size{0};  // the drawable's size in pixels
    float time = 0.0f;   // real seconds since the start, for the sky's and the sea's motion
    // The colour of a video or advertisement that hides the whole picture: the picture is
    // cleared to it and no scene is gathered or drawn under it.
    std::optional<Color> backdrop;
    ScenePacket scene;
    UiPacket ui;
    bool capture = false;     // read this frame's pixels back before it is shown
    bool bare = false;        // only clear and swap (the benchmark's floor)
    bool finish = false;      // wait for the GPU before the swap (timed frames end there)
    bool timePasses = false;  // book each pass's cost (PassTimes), finishing each on its own
};
