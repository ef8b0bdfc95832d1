/*
 * Reports the sprite's pixel size as the preferred size, or 0 without a sprite, and can give the
 * rectangle that size.
 */
#include "platform/ui/Image.h"

#include "platform/scene/Reflector.h"
#include "platform/ui/RectTransform.h"

void Image::Reflect(Reflector<Image>& r) {
    r.Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !sprite) return;
    // With both anchors at one point nothing stretches with the parent, so sizeDelta alone is the
    // size.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = Vector2(static_cast<float>(sprite.asset->Width()),
                              static_cast<float>(sprite.asset->Height()));
}

float Image::PreferredWidth() const {
    return sprite ? static_cast<float>(sprite.asset->Width()) : 0.0f;
}

float Image::PreferredHeight() const {
    return sprite ? static_cast<float>(sprite.asset->Height()) : 0.0f;
}
