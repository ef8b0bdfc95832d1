#pragma once

#include "platform/runtime/RunOptions.h"

class PrefsStore;

// The window's size and mode: what the command line asks, else what the player left last time
// (kept in the store), else a 1280 × 720 window.
struct WindowSettings {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr const char* kWidthKey = "WindowWidth";
    static constexpr const char* kHeightKey = "WindowHeight";
    static constexpr const char* kFullscreenKey = "WindowFullscreen";

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool fullscreen = false;

    static WindowSettings Choose(const RunOptions& options, const PrefsStore* store);
    // Writes only what changed, so a launch that changes nothing writes nothing.
    void Remember(PrefsStore& store) const;
};
