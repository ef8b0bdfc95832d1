#include "platform/graphics/Renderer.h"

#include "platform/graphics/ColorCodec.h"
#include "platform/graphics/RenderLists.h"
#include "platform/scene/Reflector.h"

void Renderer::Reflect(Reflector<Renderer>& r) {
    r.Field("material", &Renderer::material)
        .Field("mesh", &Renderer::mesh)
        .Field("size", &Renderer::size)
        .Field("seed", &Renderer::seed)
        .Field("color", &Renderer::color)
        .Field("castShadows", &Renderer::castShadows)
        .Field("model", &Renderer::model)
        .Field("paths", &Renderer::paths);
}

glm::vec3 Renderer::MainColor() const {
    if (color.r >= 0.0f) return {color.r, color.g, color.b};
    if (material)
        return {material.asset->color.r, material.asset->color.g, material.asset->color.b};
    return {-1.0f, -1.0f, -1.0f};
}

void Renderer::OnEnable() {
    if (RenderLists* lists = RenderLists::Current()) lists->Renderers().Add(*this);
}

void Renderer::OnDisable() {
    if (RenderLists* lists = RenderLists::Current()) lists->Renderers().Remove(*this);
}
