#pragma once

#include "platform/ui/LayoutKey.h"

// A component that tells automatic layout how big its object wants to be: a minimum, a preferred
// and a flexible size on each axis (flexible sizes share out room beyond the preferred sizes,
// in proportion). A negative value says nothing. Of the sources on one object, those of the
// highest layout priority decide, and among them the largest value; a source with a lower
// priority is heard only when no higher one says anything.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }

    // Called by a layout pass, children before parents, before the sizes on `axis` (0 x, 1 y)
    // are read; sources that add up their children's sizes do it here.
    virtual void CalculateLayoutInput(int /*axis*/) {}

    // What the sizes depend on besides the object's rectangle (which layout keys itself), for
    // telling whether a pass would change anything. By default the sizes themselves; a source
    // that works them out at a cost keys its inputs instead.
    virtual void AppendLayoutKey(LayoutKey& key) const {
        for (float v : {MinWidth(), PreferredWidth(), FlexibleWidth(), MinHeight(),
                        PreferredHeight(), FlexibleHeight()})
            key.Add(v);
        key.Add(LayoutPriority());
    }
};

// A component that sets rectangles during a layout pass, parents before children: its own
// (a self controller, which runs before the other controllers of its object) or its children's.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    virtual bool ControlsSelf() const { return false; }
};
