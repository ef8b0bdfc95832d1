#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// RGBA pixels on their way to the GPU (a sprite, a video frame, the widgets' font), made by the
// game's thread and never changed once made. Widgets' draw commands name one by its address.
struct TextureSource {
    int width = 0;
    int height = 0;
    bool clampEdges = false;  // else the texture repeats, as OpenGL's default has it
    std::vector<std::uint8_t> rgba;

    // The picture in an image file, or null when it does not decode (the reason is in
    // `failure`).
    static std::shared_ptr<const TextureSource> Decode(const std::string& file, bool clampEdges,
                                                       std::string& failure);
};
