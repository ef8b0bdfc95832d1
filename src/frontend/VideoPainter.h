#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/TextureSource.h"

struct ImDrawList;
struct ImFont;

// Shows the videos that are playing (or paused on a frame) over the whole picture, under the
// widgets: a card as its background with its line of text in the middle, a clip of images as
// the image of the moment, letterboxed to keep its shape. Frames are decoded on first use and
// kept for the run; each one shown is added to `textures` for the render thread.
class VideoPainter {
public:
    void Paint(ImDrawList& list, ImFont* font, glm::vec2 size,
               std::vector<std::shared_ptr<const TextureSource>>& textures);

private:
    const std::shared_ptr<const TextureSource>& Frame(const std::string& assetPath);

    std::map<std::string, std::shared_ptr<const TextureSource>> frames;
};
