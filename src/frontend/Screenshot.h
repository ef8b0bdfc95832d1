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
        int width = 0;   // the window's size for the picture; 0 keeps the usual one
        int height = 0;
    };
    static constexpr const char* kPathVariable = "ISLE_SCREENSHOT";
    static constexpr const char* kFrameVariable = "ISLE_SCREENSHOT_FRAME";
    static constexpr const char* kViewVariable = "ISLE_SCREENSHOT_VIEW";
    static constexpr const char* kSizeVariable = "ISLE_SCREENSHOT_SIZE";  // "WIDTHxHEIGHT"

    // Where a picture is taken from instead of the scene's camera: "x y z yaw pitch [far]"
    // (metres, degrees; a positive pitch looks down; the draw distance, else the camera's), for
    // pictures of places the player has not walked to.
    struct View {
        float x = 0, y = 0, z = 0, yaw = 0, pitch = 0, far = 0;
    };
    // The view ISLE_SCREENSHOT_VIEW asks for, if any; one that is not five numbers is refused
    // with a warning.
    static std::optional<View> ViewFromEnvironment();

    // The request ISLE_SCREENSHOT, ISLE_SCREENSHOT_FRAME and ISLE_SCREENSHOT_SIZE make, if any.
    // A frame number that is not a whole number at least 0, or a size that is not two whole
    // numbers from 16 to 8192, is refused, with a warning, for the default.
    static std::optional<Request> FromEnvironment();

    // Writes RGBA pixels given bottom row first (as OpenGL reads them). False, logged, when the
    // file cannot be written.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& bottomUpRgba);
    // The current OpenGL context's back buffer, RGBA, bottom row first.
    static std::vector<uint8_t> ReadPixels(int width, int height);
};
