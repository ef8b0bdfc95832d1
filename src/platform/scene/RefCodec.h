/*
 * Reads reference fields in two stages: the JSON value is checked at once, while the object is
 * looked up only when the LoadContext runs its deferred fixes. Each specialisation empties the
 * field, then passes ReadPath its address and a captureless lambda that writes the result. That
 * address must stay valid until the fixes have run.
 */
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneObject.h"

// References are object paths, resolved once every object of the file exists. `null` is an
// empty reference, which the game tolerates; a path that names nothing is an error.
namespace detail {
inline void ReadPath(const nlohmann::json& j, LoadContext& ctx, void* target,
                     LoadContext::PathFix fix) {
    // Nothing is queued for null, so the field keeps the empty value its caller has just set.
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an object path or null");
    ctx.DeferPath(j.get_ref<const std::string&>(), fix, target);
}
}  // namespace detail

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void Read(const nlohmann::json& j, Ref<SceneObject>& out, LoadContext& ctx) {
        out = nullptr;
        detail::ReadPath(j, ctx, &out, [](void* target, SceneObject& o, LoadContext&) {
            *static_cast<Ref<SceneObject>*>(target) = &o;
        });
    }
};

template <>
struct FieldCodec<Ref<Transform>> {
    static void Read(const nlohmann::json& j, Ref<Transform>& out, LoadContext& ctx) {
        out = nullptr;
        detail::ReadPath(j, ctx, &out, [](void* target, SceneObject& o, LoadContext&) {
            *static_cast<Ref<Transform>*>(target) = &o.GetTransform();
        });
    }
};

// The component is looked up on the resolved object when the fix runs, so a component read later
// in the file is still found; an object without one is an error.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        out = nullptr;
        detail::ReadPath(j, ctx, &out, [](void* target, SceneObject& o, LoadContext& c) {
            T* found = o.GetComponent<T>();
            if (!found) c.Fail("object '" + o.Name() + "' has no " + TypeRegistry::Of<T>().name);
            *static_cast<Ref<T>*>(target) = found;
        });
    }
};
