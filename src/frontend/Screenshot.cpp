/*
 * Reads from environment variables whether, when and from where a frame is to be pictured, and
 * moves a drawn frame from OpenGL to disk. ReadPixels yields the layout WritePng expects, tightly
 * packed RGBA with the bottom row first, and WritePng turns it over for PNG. ReadPixels has to run
 * before the buffers are swapped, as the back buffer's content is undefined afterwards.
 */
#include "frontend/Screenshot.h"

#include <GL/gl.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

std::optional<Screenshot::Request> Screenshot::FromEnvironment() {
    const char* path = std::getenv(kPathVariable);
    if (!path || !*path) return std::nullopt;
    Request request;
    request.path = path;
    if (const char* frame = std::getenv(kFrameVariable); frame && *frame) {
        char* end = nullptr;
        const long n = std::strtol(frame, &end, 10);
        // "12a" stops strtol at the "a", and a number too large for a long comes back as LONG_MAX,
        // so both are refused and frame stays 60.
        if (*end != '\0' || n < 0 || n > 1000000)
            Log::Warning(std::string(kFrameVariable) + ": not a frame number: " + frame);
        else
            request.frame = static_cast<int>(n);
    }
    if (const char* size = std::getenv(kSizeVariable); size && *size) {
        int w = 0, h = 0;
        char extra = 0;
        // The %c catches leftovers: "1280x720" converts 2 items, "1280x720p" converts 3 and is
        // refused.
        if (std::sscanf(size, "%dx%d%c", &w, &h, &extra) == 2 && w >= 16 && h >= 16 && w <= 8192 &&
            h <= 8192) {
            request.width = w;
            request.height = h;
        } else {
            Log::Warning(std::string(kSizeVariable) + ": not a size like 1280x720: " + size);
        }
    }
    return request;
}

std::optional<Screenshot::View> Screenshot::ViewFromEnvironment() {
    const char* text = std::getenv(kViewVariable);
    if (!text || !*text) return std::nullopt;
    View v;
    char extra = 0;
    // Five numbers leave far at 0; a seventh item fills extra, making the count 7, which is
    // refused.
    const int read = std::sscanf(text, "%f %f %f %f %f %f %c", &v.x, &v.y, &v.z, &v.yaw, &v.pitch,
                                 &v.far, &extra);
    if (read != 5 && read != 6) {
        Log::Warning(std::string(kViewVariable) + ": expected \"x y z yaw pitch [far]\", not " +
                     text);
        return std::nullopt;
    }
    return v;
}

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<uint8_t>& bottomUpRgba) {
    const size_t stride = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || bottomUpRgba.size() != stride * static_cast<size_t>(height)) {
        Log::Error("screenshot " + path + ": no picture to write");
        return false;
    }
    std::vector<uint8_t> topDown(bottomUpRgba.size());
    // With a height of 3, output row 0 comes from input row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * stride],
                    &bottomUpRgba[static_cast<size_t>(height - 1 - y) * stride], stride);
    // The picture is opaque whatever the framebuffer's alpha holds.
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(stride))) {
        Log::Error("screenshot " + path + ": cannot write the file");
        return false;
    }
    return true;
}

std::vector<uint8_t> Screenshot::ReadPixels(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // An alignment of 8 would pad the rows of an odd width and write past the vector's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
