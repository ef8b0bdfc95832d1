#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

class Canvas;

// How the points of one canvas land on the picture, in ImGui's pixels (origin top-left, y
// down): scaled for a screen-space canvas, projected through the camera for a world-space one.
class CanvasView {
public:
    // Nothing for a world-space canvas whose centre is behind the camera or too far to read.
    static std::optional<CanvasView> Of(const Canvas& canvas, glm::vec2 screenSize,
                                        const glm::mat4& viewProjection);

    glm::vec2 ToPicture(glm::vec2 canvasPoint) const;
    // Picture pixels per canvas unit near the canvas's centre, for sizing text.
    float Scale() const { return scale; }

private:
    const Canvas* canvas = nullptr;
    glm::vec2 screenSize{0.0f};
    glm::mat4 viewProjection{1.0f};
    bool world = false;
    float scale = 1.0f;
};
