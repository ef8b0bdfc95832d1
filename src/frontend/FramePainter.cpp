#include "frontend/FramePainter.h"

#include "frontend/SceneGeometry.h"
#include "frontend/SceneRenderer.h"
#include "frontend/ViewCamera.h"
#include "frontend/WidgetPainter.h"

FramePainter::FramePainter(World& world)
    : world(world),
      scene(std::make_unique<SceneRenderer>()),
      widgets(std::make_unique<WidgetPainter>()) {}

FramePainter::~FramePainter() = default;

void FramePainter::Draw(glm::ivec2 drawableSize) {
    const ViewCamera camera = ViewCamera::Find(world);
    scene->Draw(SceneGeometry::Collect(world), camera, drawableSize);
    const float aspect =
        drawableSize.y > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(drawableSize.y)
                           : 1.0f;
    widgets->Draw(drawableSize, camera.Projection(aspect) * camera.View());
}
