#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "frontend/AdsPainter.h"
#include "frontend/SpriteTextures.h"
#include "frontend/UiFont.h"
#include "frontend/UiPacket.h"
#include "frontend/VideoPainter.h"

class Canvas;
class CanvasView;
class Dropdown;
class Image;
class SceneObject;
class Text;
struct ImDrawData;
struct ImDrawList;
struct ImGuiContext;

// Draws the widgets of the running scenes with Dear ImGui, from the widget components' own
// state: images and labels at their rectangles, in hierarchy order (later on top), world-space
// canvases first, then screen-space ones from the bottom one up; open dropdown lists and the
// caret of the focused input field over their canvas; the advertising stand-in's banner and
// full-screen card over everything. Runs on the game's thread and only lays out: the triangles
// ImGui makes are copied into the frame's UiPacket for the render thread. Presses go to the
// widget system through the input snapshot, as on a headless run.
class WidgetPainter {
public:
    WidgetPainter();
    ~WidgetPainter();
    WidgetPainter(const WidgetPainter&) = delete;
    WidgetPainter& operator=(const WidgetPainter&) = delete;

    // `eye` is the camera's position, for the labels standing in the world.
    void Draw(glm::ivec2 drawableSize, const glm::mat4& viewProjection, glm::vec3 eye,
              UiPacket& packet);

private:
    void DrawObject(const SceneObject& object, const CanvasView& view);
    void DrawImage(const Image& image, const CanvasView& view);
    void DrawText(const Text& text, const CanvasView& view);
    void DrawOpenList(const Dropdown& dropdown, const CanvasView& view);
    void DrawCaret(const Canvas& canvas, const CanvasView& view);
    static void Copy(const ImDrawData& data, UiPacket& packet);

    ImGuiContext* context = nullptr;
    UiFont font;
    SpriteTextures sprites;
    VideoPainter videos;
    AdsPainter ads;
    std::shared_ptr<const TextureSource> fontAtlas;
    ImDrawList* drawList = nullptr;
    std::vector<std::shared_ptr<const TextureSource>>* textures = nullptr;  // this frame's
    std::vector<const Dropdown*> openLists;
};
