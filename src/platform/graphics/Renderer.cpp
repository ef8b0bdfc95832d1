#include "platform/graphics/Renderer.h"

#include "platform/scene/Reflector.h"

void Renderer::Reflect(Reflector<Renderer>& r) {
    r.Field("material", &Renderer::material);
}
