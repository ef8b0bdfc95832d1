/*
 * Flattens a hierarchy into lists so that a layout pass need not walk it again. Build collects the
 * sources, the controllers and every object at or below an enabled controller; Run then calculates
 * and applies the layout from those lists, and AppendKey writes down the state it depends on for
 * comparison. Both return false once a listed component is gone, which means the plan no longer
 * fits the hierarchy and must be built again.
 */
#include "platform/ui/LayoutPlan.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

bool Takes(const SceneObject& o) {
    return o.ActiveInHierarchy() && !o.IsBeingDestroyed();
}

bool HasController(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (dynamic_cast<LayoutController*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

}  // namespace

void LayoutPlan::Build(SceneObject& root) {
    sources.clear();
    controllers.clear();
    objects.clear();
    watched.clear();
    if (Takes(root)) Collect(root, false);
}

void LayoutPlan::Collect(SceneObject& o, bool inside) {
    const bool controlled = HasController(o);
    // Passed down, never up: everything below a controller is collected, while its ancestors stay
    // out unless they are at or below one themselves.
    inside = inside || controlled;
    if (inside) {
        // Records where this object's components start in the shared watched list. They are all
        // added before any child's, so they form one unbroken run: if the first object has three
        // components, the next one starts at 3.
        objects.push_back({Ref<SceneObject>(&o), controlled, static_cast<uint32_t>(watched.size()),
                           static_cast<uint32_t>(o.Components().size())});
        for (const auto& c : o.Components()) {
            const auto* source = dynamic_cast<const LayoutSource*>(c.get());
            Kind kind = source ? Kind::Source : Kind::Other;
            // The more specific types override Source, since AppendKey reads their fields
            // directly.
            if (dynamic_cast<RectTransform*>(c.get()))
                kind = Kind::Rect;
            else if (dynamic_cast<LinearLayoutGroup*>(c.get()))
                kind = Kind::Group;
            else if (dynamic_cast<ContentSizeFitter*>(c.get()))
                kind = Kind::Fitter;
            else if (dynamic_cast<LayoutElement*>(c.get()))
                kind = Kind::Element;
            watched.push_back({Ref<Component>(c.get()), source, kind});
        }
        // Controllers of the object itself come first, so those that arrange its children find its
        // size already set. Disabled ones are listed too, because Run checks that state each time.
        for (bool self : {true, false})
            for (const auto& c : o.Components())
                if (auto* controller = dynamic_cast<LayoutController*>(c.get());
                    controller && controller->ControlsSelf() == self)
                    controllers.push_back({Ref<Component>(c.get()), controller});
    }
    for (Transform* child : o.GetTransform().Children())
        if (Takes(child->GetObject())) Collect(child->GetObject(), inside);
    // Sources are added after the children have been visited, and controllers before. Sizes are
    // therefore gathered from the leaves up and layout is applied from the top down.
    if (inside)
        for (const auto& c : o.Components())
            if (auto* source = dynamic_cast<LayoutSource*>(c.get()))
                sources.push_back({Ref<Component>(c.get()), source});
}

bool LayoutPlan::Run() {
    // One axis is calculated and applied in full before the next, so sizes on the second axis can
    // depend on those set on the first, as a wrapped label's height depends on its width.
    for (int axis = 0; axis < 2; ++axis) {
        for (const Source& s : sources) {
            // The raw source pointer belongs to this component, so it may be used only after the
            // reference proves alive.
            Component* c = s.component.Get();
            if (!c) return false;
            if (c->IsActiveAndEnabled() && Takes(c->GetObject()))
                s.source->CalculateLayoutInput(axis);
        }
        for (const Controller& s : controllers) {
            Component* c = s.component.Get();
            if (!c) return false;
            if (c->IsActiveAndEnabled() && Takes(c->GetObject())) s.controller->SetLayout(axis);
        }
    }
    return true;
}

// Appends without clearing the key first. On false the key may be partly filled and must not be
// compared.
bool LayoutPlan::AppendKey(LayoutKey& key) const {
    for (const WatchedObject& w : objects) {
        const SceneObject* o = w.object.Get();
        if (!o || o->Components().size() != w.componentCount) return false;
        key.Add(Takes(*o));
        key.Add(static_cast<uint64_t>(o->GetTransform().Children().size()));
        // The parent's address serves only as an identity, so that moving the object under another
        // parent changes the key.
        key.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(o->Parent())));
        // A controller works within this rectangle, which can change with an ancestor's size while
        // the object's own fields stay the same.
        if (w.controlled)
            if (const auto* rect = o->GetComponent<RectTransform>()) {
                const Rect r = rect->GetRect();
                key.Add(r.min);
                key.Add(r.size);
            }
        for (uint32_t i = 0; i < w.componentCount; ++i) {
            const Watched& entry = watched[w.firstComponent + i];
            const Component* c = entry.component.Get();
            if (!c) return false;
            key.Add(c->IsActiveAndEnabled());
            // The casts below are unchecked; they rely on Collect having set the kind by
            // dynamic_cast on this same component.
            switch (entry.kind) {
                case Kind::Rect: {
                    const auto& r = static_cast<const RectTransform&>(*c);
                    for (Vector2 v :
                         {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta})
                        key.Add(v);
                    break;
                }
                case Kind::Group: {
                    const auto& g = static_cast<const LinearLayoutGroup&>(*c);
                    for (float v : {g.padding.left, g.padding.right, g.padding.top,
                                    g.padding.bottom, g.spacing})
                        key.Add(v);
                    key.Add(static_cast<int>(g.childAlignment));
                    for (bool b :
                         {g.childControlWidth, g.childControlHeight, g.childForceExpandWidth,
                          g.childForceExpandHeight, g.reverseArrangement})
                        key.Add(b);
                    break;
                }
                case Kind::Fitter: {
                    const auto& f = static_cast<const ContentSizeFitter&>(*c);
                    key.Add(static_cast<int>(f.horizontalFit));
                    key.Add(static_cast<int>(f.verticalFit));
                    break;
                }
                case Kind::Element:
                    // Written apart from the sizes because it decides whether the parent's group
                    // counts the element at all.
                    key.Add(static_cast<const LayoutElement&>(*c).IgnoreLayout());
                    entry.source->AppendLayoutKey(key);
                    break;
                case Kind::Source:
                    entry.source->AppendLayoutKey(key);
                    break;
                case Kind::Other:
                    break;
            }
        }
    }
    return true;
}
