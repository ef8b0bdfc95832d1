#pragma once

#include "platform/ui/LayoutPlan.h"

class Component;
class SceneObject;

// The automatic layout of one root canvas, kept between frames. It lays the canvas out again
// only when something the layout reads changed: a widget came, went, was switched on or off
// (those say so, see MarkChangedAround), or the key of its plan differs from the key after the
// last pass (a rectangle, a label, the screen's size). A frame where nothing changed costs a
// comparison of the key, and nothing on a canvas without groups or fitters.
class CanvasLayout {
public:
    void MarkChanged() { changed = true; }
    // Marks the layout of the root canvas above `c` (if any) as changed.
    static void MarkChangedAround(const Component& c);

    // Lays out `root` (the canvas's object) if it changed; true when a pass ran.
    bool Refresh(SceneObject& root);
    // Passes run so far.
    int Passes() const { return passes; }

private:
    LayoutPlan plan;
    LayoutKey key;      // after the last pass
    LayoutKey scratch;  // this frame's
    bool changed = true;
    int passes = 0;
};
