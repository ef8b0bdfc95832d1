#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/Sprite.h"

// A coloured rectangle, with a sprite drawn in it when one is set (tinted by the colour). An
// image without a widget is a panel's background. As a layout source it wants its sprite's size.
class Image : public Graphic, public LayoutSource {
public:
    SpriteRef sprite;
    bool preserveAspect = false;

    static void Reflect(Reflector<Image>& r);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
};
