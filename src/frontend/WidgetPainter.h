#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "frontend/AdsPainter.h"
#include "frontend/SpriteTextures.h"
#include "frontend/UiFont.h"
#include "frontend/VideoPainter.h"

class Canvas;
class CanvasView;
class Dropdown;
class Image;
class SceneObject;
class Text;
struct ImDrawList;
struct ImGuiContext;

// Draws the widgets of the running scenes with Dear ImGui, from the widget components' own
// state: images and labels at their rectangles, in hierarchy order (later on top), world-space
// canvases first, then screen-space ones from the bottom one up; open dropdown lists and the
// caret of the focused input field over their canvas; the advertising stand-in's banner and
// full-screen card over everything. ImGui only draws: presses go to the
// widget system through the input snapshot, as on a headless run.
class WidgetPainter {
public:
    WidgetPainter();
    ~WidgetPainter();
    WidgetPainter(const WidgetPainter&) = delete;
    WidgetPainter& operator=(const WidgetPainter&) = delete;

    void Draw(glm::ivec2 drawableSize, const glm::mat4& viewProjection);

private:
    void DrawObject(const SceneObject& object, const CanvasView& view);
    void DrawImage(const Image& image, const CanvasView& view);
    void DrawText(const Text& text, const CanvasView& view);
    void DrawOpenList(const Dropdown& dropdown, const CanvasView& view);
    void DrawCaret(const Canvas& canvas, const CanvasView& view);

    ImGuiContext* context = nullptr;
    UiFont font;
    SpriteTextures sprites;
    VideoPainter videos;
    AdsPainter ads;
    ImDrawList* drawList = nullptr;
    std::vector<const Dropdown*> openLists;
};
