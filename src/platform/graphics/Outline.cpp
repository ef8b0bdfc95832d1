/*
 * Lists the outline's colour and width with the Reflector under their member names.
 */
#include "platform/graphics/Outline.h"

#include "platform/graphics/ColorCodec.h"
#include "platform/scene/Reflector.h"

void Outline::Reflect(Reflector<Outline>& r) {
    r.Field("outlineColor", &Outline::outlineColor).Field("outlineWidth", &Outline::outlineWidth);
}
