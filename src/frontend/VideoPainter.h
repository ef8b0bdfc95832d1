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
class Canvas;
class VideoPlayer;

// Shows the videos that are playing (or paused on a frame) over the whole picture, under the
// widgets: a card as its background with its line of text in the middle, a clip of images as
// the image of the moment, letterboxed to keep its shape. Frames are decoded on first use and
// kept for the run; each one shown is added to `textures` for the render thread.
//
// A video that hides the whole picture (a card on an opaque background, or a clip's images on
// black) is laid on a cleared picture: the scene under it is neither gathered nor drawn, and its
// backdrop is the render thread's clear (FramePacket::backdrop), not a full-screen quad
// (blended, such a quad costs a software rasteriser several milliseconds of every frame).
class VideoPainter {
public:
    // The colour the topmost covering video clears the picture to, if one is showing.
    static std::optional<Color> Backdrop();
    // Whether a screen-space canvas is drawn over the videos: all are, but while a playing video
    // covers the picture only that video's own (a canvas on its object, above or below it, such
    // as its skip control) shows over it. A video held by the pause menu lets the menu show.
    static bool ShowsOver(const Canvas& canvas);
    // Whether a playing video covers the picture, hiding everything but its own canvases.
    static bool CoversOverlays();

    // Paints what shows above the picture cleared to Backdrop() (or above the scene, if none).
    void Paint(ImDrawList& list, ImFont* font, glm::vec2 size,
               std::vector<std::shared_ptr<const TextureSource>>& textures);

private:
    const std::shared_ptr<const TextureSource>& Frame(const std::string& assetPath);
    // The players showing now, bottom first, and which of them covers all below it (or −1).
    static std::vector<VideoPlayer*> Showing();
    static int Covering(const std::vector<VideoPlayer*>& showing);

    std::map<std::string, std::shared_ptr<const TextureSource>> frames;
};
