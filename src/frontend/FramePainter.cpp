#include "frontend/FramePainter.h"

#include "frontend/SceneGeometry.h"
#include "frontend/SceneRenderer.h"
#include "frontend/ViewCamera.h"

FramePainter::FramePainter(World& world) : world(world), scene(std::make_unique<SceneRenderer>()) {}

FramePainter::~FramePainter() = default;

void FramePainter::Draw(glm::ivec2 drawableSize) {
    scene->Draw(SceneGeometry::Collect(world), ViewCamera::Find(world), drawableSize);
}
