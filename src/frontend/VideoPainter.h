#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/TextureSource.h"
#include "platform/math/Color.h"

struct ImDrawList;
struct ImFont;

// Shows the videos that are playing (or paused on a frame) over the whole picture, under the
// widgets: a card as its background with its line of text in the middle, a clip of images as
// the image of the moment, letterboxed to keep its shape. Frames are decoded on first use and
// kept for the run; each one shown is added to `textures` for the render thread.
//
// Which video hides the picture, and which canvases show over it, is ScreenCover's, which the
// presses follow too. A video that hides the whole picture (a card on an opaque background, or a
// clip's images on black) is laid on a cleared picture: the scene under it is neither gathered nor
// drawn, and its backdrop is the render thread's clear (FramePacket::backdrop), not a full-screen
// quad (blended, such a quad costs a software rasteriser several milliseconds of every frame).
class VideoPainter {
public:
    // The colour the topmost covering video clears the picture to, if one is showing.
    static std::optional<Color> Backdrop();

    // Paints what shows above the picture cleared to Backdrop() (or above the scene, if none).
    void Paint(ImDrawList& list, ImFont* font, glm::vec2 size,
               std::vector<std::shared_ptr<const TextureSource>>& textures);

private:
    const std::shared_ptr<const TextureSource>& Frame(const std::string& assetPath);
    std::map<std::string, std::shared_ptr<const TextureSource>> frames;
};
