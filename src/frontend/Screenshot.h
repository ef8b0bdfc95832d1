#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture of one frame, written as PNG: what the player saw, for checking a run by eye.
class Screenshot {
public:
    struct Request {
        std::string path;
        int frame = 60;  // counted from 0, the first frame played
    };
    static constexpr const char* kPathVariable = "ISLE_SCREENSHOT";
    static constexpr const char* kFrameVariable = "ISLE_SCREENSHOT_FRAME";

    // The request ISLE_SCREENSHOT and ISLE_SCREENSHOT_FRAME make, if any. A frame number that
    // is not a whole number at least 0 is refused, with a warning, for the default.
    static std::optional<Request> FromEnvironment();

    // Writes RGBA pixels given bottom row first (as OpenGL reads them). False, logged, when the
    // file cannot be written.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& bottomUpRgba);
    // Reads the current OpenGL framebuffer and writes it.
    static bool Capture(const std::string& path, int width, int height);
};
