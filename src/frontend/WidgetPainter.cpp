/*
 * Lays out one frame of widgets as triangles. Draw opens an ImGui frame, lets the videos, the
 * canvases and the ads add to ImGui's draw lists in that order, then renders and copies the result
 * into the packet. The drawing helpers share drawList, textures and openLists, which Draw
 * prepares, so they work only while it runs. They compute in canvas units with y pointing up, and
 * CanvasView::ToPicture turns each point into picture pixels.
 */
#include "frontend/WidgetPainter.h"

#include <imgui.h>

#include <cstdint>
#include <memory>

#include "frontend/CanvasView.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

// The extra alpha multiplies the colour's own: 0.5 on a half-transparent colour gives 0.25.
ImU32 ToImColor(const Color& c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}
ImVec2 ToIm(glm::vec2 p) {
    return ImVec2(p.x, p.y);
}

constexpr Color kListColor{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kChosenColor{0.78f, 0.86f, 1.0f, 1.0f};
constexpr Color kListTextColor{0.12f, 0.12f, 0.12f, 1.0f};
constexpr float kListPadding = 10.0f;

// An image of a widget shows the widget's state: hovered, pressed, disabled.
Color WidgetTint(const Image& image) {
    // The widget is looked up on the image's own object; without one the image keeps its plain
    // colour. Products are capped at 1, so a tint above 1 can brighten a dark image but not
    // overflow a channel.
    const Selectable* widget = image.GetObject().GetComponent<Selectable>();
    UiSystem* ui = World::Current().GetSubsystem<UiSystem>();
    if (!widget || !ui) return image.color;
    const Color t = widget->Tint(ui->StateOf(*widget));
    const Color c = image.color;
    return Color{glm::min(c.r * t.r, 1.0f), glm::min(c.g * t.g, 1.0f), glm::min(c.b * t.b, 1.0f),
                 glm::min(c.a * t.a, 1.0f)};
}

}  // namespace

WidgetPainter::WidgetPainter() {
    IMGUI_CHECKVERSION();
    // The first context created becomes the current one, which each later ImGui call here relies
    // on.
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui writes neither its settings file nor its log.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // The render thread draws with base vertices, so a list may pass 65536 corners.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // Comes before the atlas is read, because GetTexDataAsRGBA32 builds it from the fonts added so
    // far.
    font.Load();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    auto atlas = std::make_shared<TextureSource>();
    atlas->width = width;
    atlas->height = height;
    // The pixels belong to ImGui, so they are copied, four bytes each: a 512 × 256 atlas takes
    // 524288 bytes.
    atlas->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    // The id is the address of the object that fontAtlas goes on to own; moving the shared pointer
    // leaves that address unchanged.
    io.Fonts->SetTexID(const_cast<TextureSource*>(atlas.get()));
    fontAtlas = std::move(atlas);
}

WidgetPainter::~WidgetPainter() {
    ImGui::DestroyContext(context);
}

void WidgetPainter::Draw(glm::ivec2 drawableSize, const glm::mat4& viewProjection, glm::vec3 eye,
                         UiPacket& packet) {
    ImGuiIO& io = ImGui::GetIO();
    // The display size is given in drawable pixels with a scale of 1, so one ImGui unit is one
    // pixel of the picture.
    io.DisplaySize = ImVec2(static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    drawList = ImGui::GetBackgroundDrawList();
    textures = &packet.textures;
    // Text commands name the atlas by its address, so each packet holds a reference to it.
    textures->push_back(fontAtlas);

    const glm::vec2 size(drawableSize);
    // A full-screen advertisement hides everything else, widgets and videos included; over a
    // playing video that covers the picture only its own controls show. Presses follow the
    // same cover (ScreenCover), so nothing hidden can be pressed.
    const ScreenCover cover = ScreenCover::Now();
    if (!cover.Advertised()) videos.Paint(*drawList, font.Regular(), size, *textures);
    // Labels standing in the world belong to the picture: a video covering it hides them too.
    std::vector<Canvas*> canvases;
    // The order of this list is the order of painting: world canvases go in first and end up under
    // the screen ones.
    if (!cover.Advertised() && cover.Covering() < 0) canvases = UiSystem::WorldCanvases();
    for (Canvas* c : UiSystem::ScreenCanvases())
        if (cover.Shows(*c)) canvases.push_back(c);
    for (Canvas* canvas : canvases) {
        const std::optional<CanvasView> view = CanvasView::Of(*canvas, size, viewProjection, eye);
        if (!view) continue;
        // Open lists are gathered per canvas and drawn after its whole tree, so they cover their
        // own canvas's widgets but stay under the next canvas.
        openLists.clear();
        DrawObject(canvas->GetObject(), *view);
        for (const Dropdown* d : openLists) DrawOpenList(*d, *view);
        DrawCaret(*canvas, *view);
    }
    // ImGui puts the foreground list after the background one, so this lands on top of all that
    // was drawn above.
    ads.Paint(*ImGui::GetForegroundDrawList(), font.Regular(), size);

    ImGui::Render();
    // Must follow Render, which completes the draw data, and come before the next NewFrame, which
    // makes that data invalid.
    Copy(*ImGui::GetDrawData(), packet);
    // The packet is the caller's, so the pointer into it is dropped once the frame is done.
    textures = nullptr;
}

// Each ImGui list becomes one packet list with its own buffers, so the commands' vertex and index
// offsets stay right without adjustment.
void WidgetPainter::Copy(const ImDrawData& data, UiPacket& packet) {
    packet.size = glm::vec2(data.DisplaySize.x, data.DisplaySize.y);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& from = *data.CmdLists[n];
        UiPacket::List& list = packet.lists.emplace_back();
        list.vertices.assign(from.VtxBuffer.begin(), from.VtxBuffer.end());
        list.indices.assign(from.IdxBuffer.begin(), from.IdxBuffer.end());
        for (const ImDrawCmd& cmd : from.CmdBuffer) {
            // Callback commands and empty ones carry no triangles to draw.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // Picture pixels from the display's corner.
            const ImVec4 clip(
                cmd.ClipRect.x - data.DisplayPos.x, cmd.ClipRect.y - data.DisplayPos.y,
                cmd.ClipRect.z - data.DisplayPos.x, cmd.ClipRect.w - data.DisplayPos.y);
            list.commands.push_back(
                {clip, cmd.GetTexID(), cmd.VtxOffset, cmd.IdxOffset, cmd.ElemCount});
        }
    }
}

// Walks the tree depth first, so a parent lies under its children and an earlier sibling under a
// later one. An inactive object hides its whole subtree, while a disabled component hides only
// itself.
void WidgetPainter::DrawObject(const SceneObject& object, const CanvasView& view) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get()))
            DrawImage(*image, view);
        else if (const auto* text = dynamic_cast<const Text*>(component.get()))
            DrawText(*text, view);
        else if (const auto* dropdown = dynamic_cast<const Dropdown*>(component.get());
                 dropdown && dropdown->IsOpen())
            openLists.push_back(dropdown);
    }
    for (const Transform* child : object.GetTransform().Children())
        DrawObject(child->GetObject(), view);
}

void WidgetPainter::DrawImage(const Image& image, const CanvasView& view) {
    const RectTransform* rect = image.GetRectTransform();
    // Tests the image's own alpha, before any widget tint.
    if (!rect || image.color.a <= 0.0f) return;
    const Rect r = rect->GetRect();
    // The corners are converted one by one, so the quad need not stay an upright rectangle in the
    // picture.
    const ImVec2 bl = ToIm(view.ToPicture(r.min));
    const ImVec2 br = ToIm(view.ToPicture({r.Max().x, r.min.y}));
    const ImVec2 tr = ToIm(view.ToPicture(r.Max()));
    const ImVec2 tl = ToIm(view.ToPicture({r.min.x, r.Max().y}));
    const ImU32 color = ToImColor(WidgetTint(image), view.Alpha());
    if (image.sprite) {
        if (const std::shared_ptr<const TextureSource>& texture =
                sprites.Get(*image.sprite.asset)) {
            // ImGui carries a texture as a pointer: the source's, which the render thread knows
            // its upload by.
            textures->push_back(texture);
            // Corners and texture coordinates run in the same order from the top left, with v = 0
            // at the top, so the first row of pixels lands on the upper edge.
            drawList->AddImageQuad(const_cast<TextureSource*>(texture.get()), tl, tr, br, bl,
                                   ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1), ImVec2(0, 1), color);
            return;
        }
    }
    // Reached without a sprite, and also when its texture cannot be had: the rectangle is then
    // filled with the tinted colour.
    drawList->AddQuadFilled(tl, tr, br, bl, color);
}

void WidgetPainter::DrawText(const Text& text, const CanvasView& view) {
    const RectTransform* rect = text.GetRectTransform();
    if (!rect || text.text.empty()) return;
    const Rect r = rect->GetRect();
    const TextLayout layout = text.Layout();
    const std::vector<TextRun>& runs = text.Runs();
    // The spare height is shared out by the alignment: a 40-high layout in a 100-high rectangle
    // with a row of 0.5 starts 30 below the upper edge. A layout taller than the rectangle makes
    // the spare negative, and the text then starts above it.
    float top = r.Max().y - (r.size.y - layout.height) * AnchorRow(text.alignment);
    for (const TextLine& line : layout.lines) {
        const float bottom = top - line.height;
        // The first line that ends more than half a unit below the rectangle stops the drawing, so
        // the lines after it go too. The half unit lets a line through that misses by rounding.
        if (text.verticalOverflow == VerticalWrapMode::Truncate && bottom < r.min.y - 0.5f) break;
        const float left = r.min.x + (r.size.x - line.width) * AnchorColumn(text.alignment);
        for (const TextSegment& segment : line.segments) {
            if (segment.run >= runs.size()) continue;
            const TextRun& run = runs[segment.run];
            // A run without a size of its own takes the whole text's.
            const float fontSize =
                static_cast<float>(run.fontSize > 0 ? run.fontSize : text.fontSize);
            // Glyphs sit in the middle of the line's height (the rest is the line's leading).
            const float glyphTop = top - (line.height - fontSize) * 0.5f;
            const ImVec2 at = ToIm(view.ToPicture({left + segment.x, glyphTop}));
            // ToPicture converts only the position, so the font size needs the view's scale
            // separately.
            drawList->AddText(run.bold ? font.Bold() : font.Regular(), fontSize * view.Scale(), at,
                              ToImColor(run.color, view.Alpha()), segment.text.c_str(),
                              segment.text.c_str() + segment.text.size());
        }
        top = bottom;
    }
}

void WidgetPainter::DrawOpenList(const Dropdown& dropdown, const CanvasView& view) {
    const float fontSize =
        static_cast<float>(dropdown.captionText ? dropdown.captionText->fontSize : 14);
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
        const Rect item = dropdown.ItemRect(i);
        // ImGui wants the upper left and lower right corners with y down, hence the item's Max().y
        // in the first point and min.y in the second.
        drawList->AddRectFilled(
            ToIm(view.ToPicture({item.min.x, item.Max().y})),
            ToIm(view.ToPicture({item.Max().x, item.min.y})),
            ToImColor(i == dropdown.HighlightedItem() ? kChosenColor : kListColor));
        const std::string& option = dropdown.options[static_cast<size_t>(i)];
        // Centres the glyphs in the item: one spanning y 0 to 20 with size 14 text has its glyph
        // top at 17.
        const float glyphTop = item.Center().y + fontSize * 0.5f;
        drawList->AddText(font.Regular(), fontSize * view.Scale(),
                          ToIm(view.ToPicture({item.min.x + kListPadding, glyphTop})),
                          ToImColor(kListTextColor), option.c_str(),
                          option.c_str() + option.size());
    }
}

void WidgetPainter::DrawCaret(const Canvas& canvas, const CanvasView& view) {
    const InputField* field = InputField::Focused();
    if (!field || !field->textComponent) return;
    const Text& text = *field->textComponent;
    const RectTransform* rect = text.GetRectTransform();
    // Draw calls this for each canvas it shows; only the one that holds the field's text draws the
    // caret.
    if (!rect || rect->RootCanvas() != &canvas) return;
    const Rect r = rect->GetRect();
    const TextLayout layout = text.Layout();
    const float fontSize = static_cast<float>(text.fontSize);
    // These values serve an empty text: the caret stands where the alignment would put a line of
    // no width, one line high.
    float x = r.min.x + r.size.x * AnchorColumn(text.alignment);
    float top = r.Max().y - (r.size.y - layout.height) * AnchorRow(text.alignment);
    float height = fontSize * UiFont::kLineHeight;
    if (!layout.lines.empty()) {
        const TextLine& last = layout.lines.back();
        // Puts the caret at the end of the last line: in a rectangle 200 wide from x = 0, a
        // centred line of 50 starts at 75 and ends at 125.
        x = r.min.x + (r.size.x - last.width) * AnchorColumn(text.alignment) + last.width;
        // Steps down from the top of the layout to the top of its last line: 40 for a layout of 60
        // whose last line is 20 high.
        top -= layout.height - last.height;
        height = last.height;
    }
    // The caret spans the middle 80% of the line's height and is at least one pixel thick.
    drawList->AddLine(ToIm(view.ToPicture({x + 1.0f, top - height * 0.1f})),
                      ToIm(view.ToPicture({x + 1.0f, top - height * 0.9f})), ToImColor(text.color),
                      glm::max(1.0f, view.Scale() * fontSize * 0.08f));
}
