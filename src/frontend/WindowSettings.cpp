/*
 * Builds the settings in layers, each overwriting the last: defaults, then the store, then the
 * command line.
 */
#include "frontend/WindowSettings.h"

#include "platform/prefs/PrefsStore.h"

namespace {

constexpr int kLargest = 16384;

}  // namespace

WindowSettings WindowSettings::Choose(const RunOptions& options, const PrefsStore* store) {
    WindowSettings s;
    if (store) {
        // A missing key reads as 0 and fails the check below. Width and height count only as a
        // pair: a stored 1920 without a height leaves 1280 × 720.
        const int w = store->GetInt(kWidthKey, 0);
        const int h = store->GetInt(kHeightKey, 0);
        // A size the store cannot have been given by us is ignored, not obeyed.
        if (w > 0 && h > 0 && w <= kLargest && h <= kLargest) {
            s.width = w;
            s.height = h;
        }
        s.fullscreen = store->GetString(kFullscreenKey, "false") == "true";
    }
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        s.width = options.windowWidth;
        s.height = options.windowHeight;
    }
    if (options.windowMode != WindowMode::Remembered)
        s.fullscreen = options.windowMode == WindowMode::Fullscreen;
    return s;
}

void WindowSettings::Remember(PrefsStore& store) const {
    // The fallbacks 0 and "" differ from a real size or mode, so a missing key gets written.
    if (store.GetInt(kWidthKey, 0) != width) store.SetInt(kWidthKey, width);
    if (store.GetInt(kHeightKey, 0) != height) store.SetInt(kHeightKey, height);
    const char* mode = fullscreen ? "true" : "false";
    if (store.GetString(kFullscreenKey, "") != mode) store.SetString(kFullscreenKey, mode);
}
