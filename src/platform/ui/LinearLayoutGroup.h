#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

class RectTransform;
template <class T>
class Reflector;

// Lines its children up in a column (vertical) or a row (horizontal), in child order, inside
// its padding with `spacing` between them. With child control on an axis it sizes the children
// on that axis from their layout sizes: the minimum sizes when room is short, the preferred
// sizes as room allows, and room beyond that shared by flexible size (force-expand counts every
// child as at least 1 flexible); without it children keep their own size on that axis. Across
// the line each child takes the inner room, clamped between its minimum and (unless flexible)
// preferred size. Children that are inactive, have no rectangle or ignore layout are skipped.
// As a layout source the group wants the sum (along) or the largest (across) of its children's
// sizes plus padding.
class LinearLayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    static void Reflect(Reflector<LinearLayoutGroup>& r);

    virtual bool IsVertical() const = 0;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    float MinWidth() const override { return totals[0].min; }
    float PreferredWidth() const override { return totals[0].preferred; }
    float FlexibleWidth() const override { return totals[0].flexible; }
    float MinHeight() const override { return totals[1].min; }
    float PreferredHeight() const override { return totals[1].preferred; }
    float FlexibleHeight() const override { return totals[1].flexible; }

    // The children the group places, in the order it places them.
    std::vector<RectTransform*> LaidOutChildren() const;

protected:
    // Coming and going changes the layout of the canvas around it.
    void OnEnable() override;
    void OnDisable() override;
    LinearLayoutGroup() = default;

private:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;

    Sizes totals[2];
};
