/*
 * F11 acts at once, while F12 only sets a flag that TakeShotRequest hands over and clears; the
 * pixels come back later through Save.
 */
#include "frontend/WindowKeys.h"

#include <cstdio>
#include <system_error>

#include "frontend/Screenshot.h"
#include "frontend/Window.h"
#include "platform/core/Log.h"

void WindowKeys::Handle(const SDL_Event& e, Window& window) {
    // Repeats are dropped, or holding F11 would keep flipping the mode.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return;
    if (e.key.keysym.scancode == SDL_SCANCODE_F11) window.SetFullscreen(!window.Fullscreen());
    if (e.key.keysym.scancode == SDL_SCANCODE_F12) shotAsked = true;
}

bool WindowKeys::TakeShotRequest() {
    const bool asked = shotAsked;
    shotAsked = false;
    return asked;
}

void WindowKeys::Save(glm::ivec2 size, const std::vector<uint8_t>& bottomUpRgba) const {
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("cannot make " + folder.string() + " for screenshots: " + error.message());
        return;
    }
    const std::filesystem::path path = FreeName(folder);
    if (Screenshot::WritePng(path.string(), size.x, size.y, bottomUpRgba))
        Log::Info("screenshot saved to " + path.string());
}

std::filesystem::path WindowKeys::FreeName(const std::filesystem::path& folder) {
    // Counts from 1 each time, so a gap left by a deleted picture is filled first. Three digits
    // are a minimum: 1000 gives isle-1000.png.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "isle-%03d.png", n);
        std::filesystem::path path = folder / name;
        if (!std::filesystem::exists(path)) return path;
    }
}
