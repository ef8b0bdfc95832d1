#include "frontend/FramePainter.h"

#include <GL/gl.h>

FramePainter::FramePainter(World& world) : world(world) {}

FramePainter::~FramePainter() = default;

void FramePainter::Draw(glm::ivec2 drawableSize) {
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glClearColor(0.53f, 0.74f, 0.92f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
