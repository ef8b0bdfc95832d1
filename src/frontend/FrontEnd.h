#pragma once

#include "platform/runtime/RunOptions.h"
#include "platform/runtime/Runner.h"

// Plays the game in a window: the same store, world, first scene, input script and trace as a
// headless run, but with real frame times, the player's keyboard, mouse and fingers, a drawn
// picture and sound through the sound card. Returns the process exit code as
// Runner::RunHeadless does (0 when the player closes the window).
//
// ISLE_SCREENSHOT=path.png writes the picture of frame ISLE_SCREENSHOT_FRAME (default 60) and
// quits; such runs use the fixed frame time of the options, so the picture is the same on every
// machine. Without a display (no X server) they fall back to SDL's offscreen driver.
class FrontEnd {
public:
    static int Run(const RunOptions& options, const Runner::Setup& setup);

    // Whether a window can be opened on this machine's display.
    static bool HasWindow();
    // False when the run only draws a picture for a file (ISLE_SCREENSHOT), which needs no
    // display; otherwise a run without one is better played headless.
    static bool NeedsDisplay();
};
