#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/LayoutSource.h"

template <class T>
class Reflector;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

template <>
struct EnumNames<FitMode> {
    static constexpr std::array names{"Unconstrained", "MinSize", "PreferredSize"};
};

// Sizes its own rectangle to what its layout sources want, on each axis it fits: a label that
// grows with its text, a list that grows with its entries.
class ContentSizeFitter : public Component, public LayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void Reflect(Reflector<ContentSizeFitter>& r);

    void SetLayout(int axis) override;
    bool ControlsSelf() const override { return true; }

protected:
    // Coming and going changes the layout of the canvas around it.
    void OnEnable() override;
    void OnDisable() override;
};
