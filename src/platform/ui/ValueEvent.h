#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/MethodArg.h"
#include "platform/scene/WiredListeners.h"

class Component;
class SceneObject;
struct MethodInfo;

using ValueEventBase = WiredListeners;

// An event that hands a value to its listeners: a slider's new value, a dropdown's new
// choice, an input field's text. Wired listeners run first, in the scene's order, then those
// added by code; listeners whose target is gone are skipped.
template <class T>
class ValueEvent : public ValueEventBase {
public:
    using Listener = std::function<void(T)>;

    void Invoke(const T& value) const {
        // A listener may change this event; walk a copy.
        const auto runtimeNow = runtime;
        InvokeWired(MethodArg(std::in_place_type<T>, value));
        for (const Listener& f : runtimeNow) f(value);
    }
    void AddListener(Listener listener) { runtime.push_back(std::move(listener)); }
    // Removes the listeners added by code; those wired in the scene stay.
    void RemoveAllListeners() { runtime.clear(); }
    size_t ListenerCount() const { return WiredCount() + runtime.size(); }

private:
    std::vector<Listener> runtime;
};

namespace detail {
template <class T>
constexpr ArgKind ValueArgKind() {
    if constexpr (std::is_same_v<T, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<T, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return ArgKind::String;
    else
        static_assert(sizeof(T) == 0, "value events carry a bool, int, float or string");
}
}  // namespace detail

// Written like a scene-wired event: [{"target": PATH, "method": NAME, ["component": TYPE],
// ["argument": VALUE]}, ...]; a listener without an argument whose method takes the event's
// type receives the event's value.
inline void ReadValueEvent(const nlohmann::json& j, ValueEventBase& out, ArgKind valueKind,
                           LoadContext& ctx) {
    ReadWiredListeners(j, out, valueKind, ctx);
}

template <class T>
struct FieldCodec<ValueEvent<T>> {
    static void Read(const nlohmann::json& j, ValueEvent<T>& out, LoadContext& ctx) {
        out = ValueEvent<T>{};
        ReadValueEvent(j, out, detail::ValueArgKind<T>(), ctx);
    }
};
