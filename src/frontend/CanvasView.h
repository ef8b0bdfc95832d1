#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Canvas;

// How the points of one canvas land on the picture, in ImGui's pixels (origin top-left, y
// down): scaled for a screen-space canvas, projected through the camera for a world-space one.
class CanvasView {
public:
    // Nothing for a world-space canvas whose centre is behind the camera, too far to read, or
    // out of the sight of the camera at `eye` (LabelSight).
    static std::optional<CanvasView> Of(const Canvas& canvas, glm::vec2 screenSize,
                                        const glm::mat4& viewProjection, glm::vec3 eye);

    glm::vec2 ToPicture(glm::vec2 canvasPoint) const;
    // Picture pixels per canvas unit near the canvas's centre, for sizing text.
    float Scale() const { return scale; }
    // How opaque the canvas is drawn: below 1 for a world label turning edge-on.
    float Alpha() const { return alpha; }

private:
    const Canvas* canvas = nullptr;
    glm::vec2 screenSize{0.0f};
    glm::mat4 viewProjection{1.0f};
    bool world = false;
    float scale = 1.0f;
    float alpha = 1.0f;
};
