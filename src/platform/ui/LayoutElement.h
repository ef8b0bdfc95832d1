#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/LayoutSource.h"

template <class T>
class Reflector;

// Sizes set by hand for automatic layout, heard above the sizes that content reports (its
// default priority is 1, a label's or an image's 0). A size of -1 says nothing. An element that
// ignores layout is left out of its parent's layout group altogether. The getters are virtual
// so that an element may work its sizes out (for example capping what its content wants).
class LayoutElement : public Component, public LayoutSource {
public:
    static void Reflect(Reflector<LayoutElement>& r);

    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { ignoreLayout = value; }

    float MinWidth() const override { return minWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredWidth() const override { return preferredWidth; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }

    void SetMinWidth(float v) { minWidth = v; }
    void SetMinHeight(float v) { minHeight = v; }
    void SetPreferredWidth(float v) { preferredWidth = v; }
    void SetPreferredHeight(float v) { preferredHeight = v; }
    void SetFlexibleWidth(float v) { flexibleWidth = v; }
    void SetFlexibleHeight(float v) { flexibleHeight = v; }
    void SetLayoutPriority(int v) { layoutPriority = v; }

private:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

protected:
    // Coming and going changes the layout of the canvas around it.
    void OnEnable() override;
    void OnDisable() override;
};
