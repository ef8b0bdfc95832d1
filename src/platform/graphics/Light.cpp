/*
 * Describes a light's fields for reflection and ties its place in the current render lists to its
 * being enabled: OnEnable adds it, OnDisable takes it out, and both do nothing without current
 * lists.
 */
#include "platform/graphics/Light.h"

#include "platform/graphics/ColorCodec.h"
#include "platform/graphics/RenderLists.h"
#include "platform/scene/Reflector.h"

void Light::Reflect(Reflector<Light>& r) {
    r.Field("kind", &Light::kind)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}

void Light::OnEnable() {
    if (RenderLists* lists = RenderLists::Current()) lists->Lights().Add(*this);
}

void Light::OnDisable() {
    if (RenderLists* lists = RenderLists::Current()) lists->Lights().Remove(*this);
}
