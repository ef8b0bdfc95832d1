#pragma once

#include <memory>

#include <glm/vec2.hpp>

class SceneRenderer;
class WidgetPainter;
class World;

// Draws one frame of a world into the current OpenGL context: the scene, then the widgets.
class FramePainter {
public:
    explicit FramePainter(World& world);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    void Draw(glm::ivec2 drawableSize);

private:
    World& world;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<WidgetPainter> widgets;
};
