#pragma once

#include "platform/ui/LayoutElement.h"

template <class T>
class Reflector;

namespace COLLOQUY {

// A layout element that lets its object grow with its content up to a maximum: with a cap on,
// the preferred size is what the object's other layout sources want, held at the cap.
class LayoutElementWithMaxValues : public LayoutElement {
public:
    float maxHeight = 0.0f;
    float maxWidth = 0.0f;
    bool useMaxWidth = false;
    bool useMaxHeight = false;

    // -1 while the element measures its content, so that layout hears the other sources.
    int LayoutPriority() const override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // The caps beside the element's own settings, rather than the sizes, which cost a
    // measurement: what it measures is keyed by the object's other sources.
    void AppendLayoutKey(LayoutKey& key) const override;

    static void Reflect(Reflector<LayoutElementWithMaxValues>& r);

private:
    float Capped(int axis, float cap) const;

    mutable bool ignoreOnGettingPreferedSize = false;
};

}  // namespace COLLOQUY
