/*
 * Compares a canvas's layout key with the last one, and rebuilds and runs its plan when needed.
 */
#include "platform/ui/CanvasLayout.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

void CanvasLayout::MarkChangedAround(const Component& c) {
    Canvas* root = nullptr;
    for (const SceneObject* o = &c.GetObject(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
    if (root) root->Layout().MarkChanged();
}

bool CanvasLayout::Refresh(SceneObject& root) {
    if (!changed) {
        if (plan.Empty()) return false;
        scratch.Clear();
        if (plan.AppendKey(scratch) && scratch == key) return false;
    }
    changed = false;
    plan.Build(root);
    key.Clear();
    if (plan.Empty()) return false;
    plan.Run();
    ++passes;
    // Taken after the run, as the run may change rectangles the key reads; an earlier key could
    // force another pass next frame.
    plan.AppendKey(key);
    return true;
}
