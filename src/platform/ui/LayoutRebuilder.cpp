#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutSource.h"

namespace {

bool Takes(const SceneObject& o) {
    return o.ActiveInHierarchy() && !o.IsBeingDestroyed();
}

void CalculateInputs(SceneObject& o, int axis) {
    for (Transform* child : o.GetTransform().Children())
        if (Takes(child->GetObject())) CalculateInputs(child->GetObject(), axis);
    for (const auto& c : o.Components())
        if (auto* source = dynamic_cast<LayoutSource*>(c.get()); source && c->IsActiveAndEnabled())
            source->CalculateLayoutInput(axis);
}

void SetLayouts(SceneObject& o, int axis) {
    for (bool self : {true, false})
        for (const auto& c : o.Components())
            if (auto* controller = dynamic_cast<LayoutController*>(c.get());
                controller && controller->ControlsSelf() == self && c->IsActiveAndEnabled())
                controller->SetLayout(axis);
    // A controller may add or remove children; walk a copy.
    const std::vector<Transform*> children = o.GetTransform().Children();
    for (Transform* child : children)
        if (Takes(child->GetObject())) SetLayouts(child->GetObject(), axis);
}

}  // namespace

void LayoutRebuilder::Rebuild(SceneObject& root) {
    if (!Takes(root)) return;
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}
