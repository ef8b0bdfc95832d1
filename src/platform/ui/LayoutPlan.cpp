#include "platform/ui/LayoutPlan.h"

#include <bit>
#include <functional>
#include <string_view>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

bool Takes(const SceneObject& o) {
    return o.ActiveInHierarchy() && !o.IsBeingDestroyed();
}

bool HasController(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (dynamic_cast<LayoutController*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

void Put(std::vector<uint64_t>& key, float v) {
    key.push_back(std::bit_cast<uint32_t>(v));
}
void Put(std::vector<uint64_t>& key, Vector2 v) {
    Put(key, v.x);
    Put(key, v.y);
}
void Put(std::vector<uint64_t>& key, std::string_view s) {
    key.push_back(std::hash<std::string_view>{}(s));
    key.push_back(s.size());
}

void PutSizes(std::vector<uint64_t>& key, const LayoutSource& s) {
    for (float v : {s.MinWidth(), s.PreferredWidth(), s.FlexibleWidth(), s.MinHeight(),
                    s.PreferredHeight(), s.FlexibleHeight()})
        Put(key, v);
    key.push_back(static_cast<uint64_t>(s.LayoutPriority()));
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
    inside = inside || controlled;
    if (inside) {
        objects.push_back({Ref<SceneObject>(&o), controlled, static_cast<uint32_t>(watched.size()),
                           static_cast<uint32_t>(o.Components().size())});
        for (const auto& c : o.Components()) {
            const auto* source = dynamic_cast<const LayoutSource*>(c.get());
            Kind kind = source ? Kind::OtherSource : Kind::Other;
            if (dynamic_cast<RectTransform*>(c.get()))
                kind = Kind::Rect;
            else if (dynamic_cast<Text*>(c.get()))
                kind = Kind::Text;
            else if (&c->Type() == &TypeRegistry::Of<LayoutElement>())
                kind = Kind::Element;  // a subtype may work its sizes out: keyed by what it reports
            else if (dynamic_cast<LinearLayoutGroup*>(c.get()))
                kind = Kind::Group;
            else if (dynamic_cast<ContentSizeFitter*>(c.get()))
                kind = Kind::Fitter;
            watched.push_back({Ref<Component>(c.get()), source, kind});
        }
        for (bool self : {true, false})
            for (const auto& c : o.Components())
                if (auto* controller = dynamic_cast<LayoutController*>(c.get());
                    controller && controller->ControlsSelf() == self)
                    controllers.push_back({Ref<Component>(c.get()), controller});
    }
    for (Transform* child : o.GetTransform().Children())
        if (Takes(child->GetObject())) Collect(child->GetObject(), inside);
    if (inside)
        for (const auto& c : o.Components())
            if (auto* source = dynamic_cast<LayoutSource*>(c.get()))
                sources.push_back({Ref<Component>(c.get()), source});
}

bool LayoutPlan::Run() {
    for (int axis = 0; axis < 2; ++axis) {
        for (const Source& s : sources) {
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

bool LayoutPlan::AppendKey(std::vector<uint64_t>& key) const {
    for (const WatchedObject& w : objects) {
        const SceneObject* o = w.object.Get();
        if (!o || o->Components().size() != w.componentCount) return false;
        key.push_back(Takes(*o) ? 1 : 0);
        key.push_back(o->GetTransform().Children().size());
        key.push_back(reinterpret_cast<uintptr_t>(o->Parent()));
        if (w.controlled)
            if (const auto* rect = o->GetComponent<RectTransform>()) {
                const Rect r = rect->GetRect();
                Put(key, r.min);
                Put(key, r.size);
            }
        for (uint32_t i = 0; i < w.componentCount; ++i) {
            const Watched& entry = watched[w.firstComponent + i];
            const Component* c = entry.component.Get();
            if (!c) return false;
            key.push_back(c->IsActiveAndEnabled() ? 1 : 0);
            switch (entry.kind) {
                case Kind::Rect: {
                    const auto& r = static_cast<const RectTransform&>(*c);
                    for (Vector2 v :
                         {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta})
                        Put(key, v);
                    break;
                }
                case Kind::Text: {
                    const auto& t = static_cast<const Text&>(*c);
                    Put(key, t.text);
                    Put(key, t.font);
                    key.push_back(static_cast<uint64_t>(t.fontSize));
                    key.push_back(static_cast<uint64_t>(t.fontStyle) << 8 |
                                  static_cast<uint64_t>(t.horizontalOverflow) << 4 |
                                  static_cast<uint64_t>(t.verticalOverflow) << 2 |
                                  (t.richText ? 1 : 0));
                    Put(key, t.lineSpacing);
                    break;
                }
                case Kind::Element: {
                    const auto& e = static_cast<const LayoutElement&>(*c);
                    key.push_back(e.IgnoreLayout() ? 1 : 0);
                    for (float v :
                         {e.LayoutElement::MinWidth(), e.LayoutElement::PreferredWidth(),
                          e.LayoutElement::FlexibleWidth(), e.LayoutElement::MinHeight(),
                          e.LayoutElement::PreferredHeight(), e.LayoutElement::FlexibleHeight()})
                        Put(key, v);
                    key.push_back(static_cast<uint64_t>(e.LayoutElement::LayoutPriority()));
                    break;
                }
                case Kind::Group: {
                    const auto& g = static_cast<const LinearLayoutGroup&>(*c);
                    for (float v : {g.padding.left, g.padding.right, g.padding.top,
                                    g.padding.bottom, g.spacing})
                        Put(key, v);
                    key.push_back(static_cast<uint64_t>(g.childAlignment));
                    key.push_back((g.childControlWidth ? 1 : 0) | (g.childControlHeight ? 2 : 0) |
                                  (g.childForceExpandWidth ? 4 : 0) |
                                  (g.childForceExpandHeight ? 8 : 0) |
                                  (g.reverseArrangement ? 16 : 0));
                    break;
                }
                case Kind::Fitter: {
                    const auto& f = static_cast<const ContentSizeFitter&>(*c);
                    key.push_back(static_cast<uint64_t>(f.horizontalFit) << 4 |
                                  static_cast<uint64_t>(f.verticalFit));
                    break;
                }
                case Kind::OtherSource:
                    PutSizes(key, *entry.source);
                    break;
                case Kind::Other:
                    break;
            }
        }
    }
    return true;
}
