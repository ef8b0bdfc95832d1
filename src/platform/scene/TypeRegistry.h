#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/ComponentType.h"
#include "platform/scene/PhaseList.h"

template <class T>
class Reflector;

namespace detail {
template <class T>
struct TypeSlot {
    inline static ComponentType* type = nullptr;
};

template <class T>
void RunPhysicsTick(PhaseList& list) {
    list.Walk([](Component* c) { static_cast<T*>(c)->PhysicsTick(); });
}
template <class T>
void RunTick(PhaseList& list) {
    list.Walk([](Component* c) { static_cast<T*>(c)->Tick(); });
}
template <class T>
void RunLateTick(PhaseList& list) {
    list.Walk([](Component* c) { static_cast<T*>(c)->LateTick(); });
}
}  // namespace detail

// The one registry of component types. Types are registered once at start-up, engine types
// first, then the game's; that order is the order of types within every frame phase.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers T (derived from Base, itself registered) under `name`, taking Base's fields and
    // methods, then whatever T::Reflect adds. Registering the same type again returns it;
    // a name or type registered twice differently is a programming error and stops the program.
    template <class T, class Base = void>
    ComponentType& Register(std::string_view name);

    const ComponentType* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<ComponentType>>& Types() const { return types; }

    // The type record of T, registering it under its C++ name when nobody did (tests' ad-hoc
    // types).
    template <class T>
    static const ComponentType& Of() {
        if (!detail::TypeSlot<T>::type) Instance().Register<T>(typeid(T).name());
        return *detail::TypeSlot<T>::type;
    }

    [[noreturn]] static void ProgrammingError(const std::string& message);

private:
    ComponentType& Add(std::string_view name, const ComponentType* base);
    std::vector<std::unique_ptr<ComponentType>> types;
};

#include "platform/scene/Reflector.h"

template <class T, class Base>
ComponentType& TypeRegistry::Register(std::string_view name) {
    if (ComponentType* existing = detail::TypeSlot<T>::type) {
        if (existing->name != name)
            ProgrammingError("component type registered as '" + existing->name + "' and '" +
                             std::string(name) + "'");
        return *existing;
    }
    const ComponentType* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        base = &Of<Base>();
    }
    ComponentType& type = Add(name, base);
    detail::TypeSlot<T>::type = &type;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        type.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires(T & t) { t.PhysicsTick(); })
        type.phases[static_cast<int>(Phase::PhysicsTick)] = &detail::RunPhysicsTick<T>;
    if constexpr (requires(T & t) { t.Tick(); })
        type.phases[static_cast<int>(Phase::Tick)] = &detail::RunTick<T>;
    if constexpr (requires(T & t) { t.LateTick(); })
        type.phases[static_cast<int>(Phase::LateTick)] = &detail::RunLateTick<T>;
    if constexpr (requires(Reflector<T> & r) { T::Reflect(r); }) {
        Reflector<T> r(type);
        T::Reflect(r);
    }
    return type;
}

// Registers T for scene files: `RegisterType<PlayerController>("PlayerController")`.
template <class T, class Base = void>
ComponentType& RegisterType(std::string_view name) {
    return TypeRegistry::Instance().Register<T, Base>(name);
}
