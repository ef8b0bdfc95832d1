#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneObject.h"

// References are object paths, resolved once every object of the file exists. `null` is an
// empty reference, which the game tolerates; a path that names nothing is an error.
namespace detail {
template <class Resolve>
void ReadPath(const nlohmann::json& j, LoadContext& ctx, Resolve&& resolve) {
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an object path or null");
    std::string path = j.get<std::string>();
    ctx.Defer([path, &ctx, resolve] {
        SceneObject* o = ctx.ResolvePath(path);
        if (!o) ctx.Fail("no object at path '" + path + "'");
        resolve(*o);
    });
}
}  // namespace detail

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void Read(const nlohmann::json& j, Ref<SceneObject>& out, LoadContext& ctx) {
        out = nullptr;
        detail::ReadPath(j, ctx, [&out](SceneObject& o) { out = &o; });
    }
};

template <>
struct FieldCodec<Ref<Transform>> {
    static void Read(const nlohmann::json& j, Ref<Transform>& out, LoadContext& ctx) {
        out = nullptr;
        detail::ReadPath(j, ctx, [&out](SceneObject& o) { out = &o.GetTransform(); });
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        out = nullptr;
        detail::ReadPath(j, ctx, [&out, &ctx](SceneObject& o) {
            T* c = o.GetComponent<T>();
            if (!c) ctx.Fail("object '" + o.Name() + "' has no " + TypeRegistry::Of<T>().name);
            out = c;
        });
    }
};
