#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Routine.h"

namespace detail {
// TypeRegistry::ProgrammingError, reachable here although the registry's header includes this one.
[[noreturn]] void ReflectionError(const std::string& message);

template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, Ref<SceneObject>>)
        return ArgKind::Object;
    else
        static_assert(sizeof(A) == 0,
                      "methods called by name take no argument or one bool, int, float, string or "
                      "Ref<SceneObject>");
}

template <class R, class F>
void CallAndStart(Component& c, F&& f);
}  // namespace detail

// Handed to a component type's `static void Reflect(Reflector<T>&)` to name its fields and
// methods for scene files, scene-wired events, buttons and named delayed calls.
template <class T>
class Reflector {
public:
    explicit Reflector(ComponentType& t) : type(t) {}

    template <class F, class C>
    Reflector& Field(std::string_view name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        if (type.FindField(name)) DuplicateName("field", name);
        FieldInfo f;
        f.name = std::string(name);
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        type.fields.push_back(std::move(f));
        return *this;
    }

    // A field whose value must lie within `limits`.
    template <class F, class C>
    Reflector& Field(std::string_view name, F C::*member, FieldLimits limits) {
        static_assert(std::is_base_of_v<C, T>);
        if (type.FindField(name)) DuplicateName("field", name);
        type.fields.push_back(
            {std::string(name),
             [member, limits](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                 F& field = static_cast<T&>(c).*member;
                 F value = field;
                 FieldCodec<F>::Read(j, value, ctx);
                 CheckLimits(value, limits, ctx);
                 field = value;
             },
             {}});
        return *this;
    }

    template <class R, class C>
    Reflector& Method(std::string_view name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        AddMethod(name, ArgKind::None, [method](Component& c, const MethodArg&) {
            detail::CallAndStart<R>(c, [&] { return (static_cast<T&>(c).*method)(); });
        });
        return *this;
    }

    template <class R, class C, class A>
    Reflector& Method(std::string_view name, R (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        constexpr ArgKind kind = detail::ArgKindOf<A>();
        AddMethod(name, kind, [method](Component& c, const MethodArg& arg) {
            using D = std::remove_cvref_t<A>;
            const D* value = std::get_if<D>(&arg);
            D fallback{};
            detail::CallAndStart<R>(
                c, [&] { return (static_cast<T&>(c).*method)(value ? *value : fallback); });
        });
        return *this;
    }

    // The field registered last has its value checked when a scene or template is read:
    // `check` returns the problem, or an empty string.
    Reflector& CheckField(std::function<std::string(const T&)> check) {
        if (type.fields.empty()) detail::ReflectionError("no field to check on " + type.name);
        type.fields.back().check = [check = std::move(check)](const Component& c) {
            return check(static_cast<const T&>(c));
        };
        return *this;
    }

    // The method registered last may be wired without an argument.
    Reflector& ArgumentOptional() {
        LastMethod().argumentOptional = true;
        return *this;
    }
    // Scene listeners of the method registered last have their string argument checked when
    // the scene is read: `check` returns the problem, or an empty string.
    Reflector& CheckArgument(const std::function<std::string(const std::string&)>& check) {
        LastMethod().checkArgument = check;
        return *this;
    }

private:
    MethodInfo& LastMethod() {
        if (type.methods.empty()) detail::ReflectionError("no method to qualify on " + type.name);
        return type.methods.back();
    }
    void AddMethod(std::string_view name, ArgKind kind,
                   std::function<void(Component&, const MethodArg&)> invoke) {
        if (type.FindMethod(name)) DuplicateName("method", name);
        MethodInfo m;
        m.name = std::string(name);
        m.arg = kind;
        m.invoke = std::move(invoke);
        type.methods.push_back(std::move(m));
    }
    [[noreturn]] void DuplicateName(const char* what, std::string_view name);

    ComponentType& type;
};

namespace detail {
// A method that returns a Routine, called by name, runs as a routine of its component.
template <class R, class F>
void CallAndStart(Component& c, F&& f) {
    if constexpr (std::is_same_v<R, Routine>)
        c.StartRoutine(f());
    else
        f();
}
}  // namespace detail

template <class T>
void Reflector<T>::DuplicateName(const char* what, std::string_view name) {
    RegistrationError(std::string(what) + " '" + std::string(name) + "' registered twice on " +
                      type.name);
}
