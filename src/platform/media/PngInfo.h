#pragma once

#include <filesystem>

// The size of a PNG image, read from its header. The engine layer never decodes pixels (the
// front end does); it only makes sure at load that every image content names is really there.
struct PngInfo {
    int width = 0;
    int height = 0;

    // Throws ContentException naming the file when it is missing, unreadable or not a PNG image.
    static PngInfo Read(const std::filesystem::path& file);
};
