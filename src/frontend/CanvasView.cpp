/*
 * Works out how one canvas maps to picture pixels and turns away world-space canvases that cannot
 * be read. Of must set the canvas, screen size, matrix and world flag before it measures the
 * scale, because ToPicture uses them. The view keeps a pointer to the canvas, so it must not
 * outlive it.
 */
#include "frontend/CanvasView.h"

#include <glm/geometric.hpp>

#include "frontend/LabelSight.h"
#include "platform/ui/Canvas.h"

std::optional<CanvasView> CanvasView::Of(const Canvas& canvas, glm::vec2 screenSize,
                                         const glm::mat4& viewProjection, glm::vec3 eye) {
    CanvasView view;
    view.canvas = &canvas;
    view.screenSize = screenSize;
    view.viewProjection = viewProjection;
    view.world = canvas.renderMode == CanvasRenderMode::WorldSpace;
    if (!view.world) {
        view.scale = canvas.ScaleFactor();
        return view;
    }
    const glm::vec2 centre = canvas.CanvasRect().Center();
    const glm::vec4 clip = viewProjection * glm::vec4(canvas.CanvasToWorld(centre), 1.0f);
    // World text is painted over the picture, not depth-tested: only labels near enough to
    // read, facing the camera and not hidden behind anything solid are drawn.
    constexpr float kReadingDistance = 30.0f;
    if (clip.w <= 0.0f || clip.w > kReadingDistance) return std::nullopt;
    view.alpha = LabelSight::Of(canvas, eye);
    if (view.alpha <= 0.0f) return std::nullopt;
    // Projects a step of one canvas unit and measures it in pixels, so text shrinks with distance.
    view.scale = glm::distance(view.ToPicture(centre), view.ToPicture(centre + glm::vec2(0, 1)));
    return view;
}

glm::vec2 CanvasView::ToPicture(glm::vec2 p) const {
    if (!world) {
        // With scale 2 on a screen 1080 high, y 100 lands on row 880.
        const glm::vec2 s = p * scale;
        return {s.x, screenSize.y - s.y};
    }
    const glm::vec4 clip = viewProjection * glm::vec4(canvas->CanvasToWorld(p), 1.0f);
    // A point may lie behind the camera although the centre passed; the clamp keeps the division
    // finite and its sign unflipped.
    const float w = clip.w > 1e-5f ? clip.w : 1e-5f;
    const glm::vec2 ndc{clip.x / w, clip.y / w};
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y};
}
