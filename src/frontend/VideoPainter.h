#pragma once

#include <map>
#include <string>

#include <glm/vec2.hpp>

struct ImDrawList;
struct ImFont;

// Shows the videos that are playing (or paused on a frame) over the whole picture, under the
// widgets: a card as its background with its line of text in the middle, a clip of images as
// the image of the moment, letterboxed to keep its shape.
class VideoPainter {
public:
    VideoPainter() = default;
    ~VideoPainter();
    VideoPainter(const VideoPainter&) = delete;
    VideoPainter& operator=(const VideoPainter&) = delete;

    void Paint(ImDrawList& list, ImFont* font, glm::vec2 size);

private:
    struct Texture {
        unsigned id = 0;
        glm::vec2 size{0.0f};
    };
    const Texture& Frame(const std::string& assetPath);

    std::map<std::string, Texture> frames;
};
