#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <SDL_events.h>
#include <glm/vec2.hpp>

class Window;

// The window's own keys, which the game never sees as game keys: F11 switches between full
// screen and the window, F12 saves the next picture as a PNG in `folder` and says where.
class WindowKeys {
public:
    explicit WindowKeys(std::filesystem::path folder) : folder(std::move(folder)) {}

    void Handle(const SDL_Event& event, Window& window);
    // Whether a screenshot was asked for since the last call: the frame to be drawn next is
    // to be read back.
    bool TakeShotRequest();
    // Writes a picture read back (RGBA, bottom row first) under the first free name.
    void Save(glm::ivec2 size, const std::vector<uint8_t>& bottomUpRgba) const;

    // The first free name isle-001.png, isle-002.png, … in `folder`.
    static std::filesystem::path FreeName(const std::filesystem::path& folder);

private:
    std::filesystem::path folder;
    bool shotAsked = false;
};
