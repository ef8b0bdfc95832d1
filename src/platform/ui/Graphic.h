#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

class RectTransform;
template <class T>
class Reflector;

// Something drawn in its object's rectangle: a label or an image. Presses land on the topmost
// graphic under them that is a raycast target and go to the first widget at or above it, so a
// graphic with no widget above it (a panel's background) keeps presses from what lies below.
class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    static void Reflect(Reflector<Graphic>& r);

    RectTransform* GetRectTransform() const;

protected:
    // Coming and going changes the layout of the canvas around it and what presses land on.
    void OnEnable() override;
    void OnDisable() override;
    Graphic() = default;
};
