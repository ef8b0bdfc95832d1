#pragma once

#include <concepts>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/PhaseList.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneFwd.h"

namespace detail {
template <class T>
struct TypeSlot {
    inline static ComponentType* type = nullptr;
};

enum class PhaseProblem { None, NotDeclared, NotCallable };

// Whether T's declaration of one phase and its callback agree: declared, T needs a public
// `void M()`; undeclared, `M` must still be Component's placeholder.
#define ISLE_PHASE_CHECK(M)                                                                 \
    template <class T>                                                                      \
    constexpr PhaseProblem Check##M() {                                                     \
        if constexpr (HasPhase(T::kPhases, Phases::M)) {                                    \
            if constexpr (requires(T & t) {                                                 \
                              { t.M() } -> std::same_as<void>;                              \
                          })                                                                \
                return PhaseProblem::None;                                                  \
            else                                                                            \
                return PhaseProblem::NotCallable;                                           \
        } else {                                                                            \
            if constexpr (requires {                                                        \
                              requires std::same_as<decltype(&T::M),                        \
                                                    Component::NotAPhase (Component::*)()>; \
                          })                                                                \
                return PhaseProblem::None;                                                  \
            else                                                                            \
                return PhaseProblem::NotDeclared;                                           \
        }                                                                                   \
    }
ISLE_PHASE_CHECK(PhysicsTick)
ISLE_PHASE_CHECK(Tick)
ISLE_PHASE_CHECK(LateTick)
#undef ISLE_PHASE_CHECK

// Whether T has a physics callback of its own (or one of a base between it and Component): the
// name then stands for another class's member than Component's. One that cannot be named from
// here (not public, overloaded) counts as its own, so a callback is never skipped.
#define ISLE_OWN_CALLBACK(M, Arg)                                             \
    template <class T>                                                        \
    constexpr bool Own##M() {                                                 \
        return !requires {                                                    \
            requires std::same_as<decltype(&T::M), void (Component::*)(Arg)>; \
        };                                                                    \
    }
ISLE_OWN_CALLBACK(OnVolumeEnter, Collider&)
ISLE_OWN_CALLBACK(OnVolumeStay, Collider&)
ISLE_OWN_CALLBACK(OnVolumeExit, Collider&)
ISLE_OWN_CALLBACK(OnCollision, const Collision&)
#undef ISLE_OWN_CALLBACK

template <class T>
constexpr uint8_t PhysicsCallbacksOf() {
    return (OwnOnVolumeEnter<T>() ? kOnVolumeEnter : 0) |
           (OwnOnVolumeStay<T>() ? kOnVolumeStay : 0) | (OwnOnVolumeExit<T>() ? kOnVolumeExit : 0) |
           (OwnOnCollision<T>() ? kOnCollision : 0);
}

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

    // The type record of T. A type nobody registered is a programming error (its name and its
    // place in the frame phases would depend on where it was first used), except in test
    // programs, which allow their ad-hoc types to register under their C++ names.
    template <class T>
    static const ComponentType& Of() {
        if (!detail::TypeSlot<T>::type) {
            if (!adHocTypesAllowed) Unregistered(typeid(T).name());
            Instance().Register<T>(typeid(T).name());
        }
        return *detail::TypeSlot<T>::type;
    }
    // Test programs call this before anything runs.
    static void AllowAdHocTypes() { adHocTypesAllowed = true; }

    [[noreturn]] static void ProgrammingError(const std::string& message);

private:
    [[noreturn]] static void Unregistered(const char* mangledName);
    inline static bool adHocTypesAllowed = false;
    ComponentType& Add(std::string_view name, const ComponentType* base);
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::unique_ptr<ComponentType>> types;
    // Scene files name a type per component: found by hash, not by a walk over every type.
    std::unordered_map<std::string, const ComponentType*, NameHash, std::equal_to<>> byName;
};

// This header and Reflector.h include each other at their tops; each uses the other only inside
// templates, so either may come first.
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
        type.create = [kind = Pool::NewKind()] {
            return std::unique_ptr<Component>(new (kind) T());
        };
    using detail::PhaseProblem;
    static_assert(detail::CheckPhysicsTick<T>() != PhaseProblem::NotDeclared,
                  "the type has a PhysicsTick of its own: declare Phases::PhysicsTick in its "
                  "kPhases and make PhysicsTick public");
    static_assert(detail::CheckPhysicsTick<T>() != PhaseProblem::NotCallable,
                  "kPhases declares PhysicsTick: the type needs a public void PhysicsTick()");
    static_assert(detail::CheckTick<T>() != PhaseProblem::NotDeclared,
                  "the type has a Tick of its own: declare Phases::Tick in its kPhases and make "
                  "Tick public");
    static_assert(detail::CheckTick<T>() != PhaseProblem::NotCallable,
                  "kPhases declares Tick: the type needs a public void Tick()");
    static_assert(detail::CheckLateTick<T>() != PhaseProblem::NotDeclared,
                  "the type has a LateTick of its own: declare Phases::LateTick in its kPhases "
                  "and make LateTick public");
    static_assert(detail::CheckLateTick<T>() != PhaseProblem::NotCallable,
                  "kPhases declares LateTick: the type needs a public void LateTick()");
    type.physicsCallbacks = detail::PhysicsCallbacksOf<T>();
    if constexpr (HasPhase(T::kPhases, Phases::PhysicsTick))
        type.phases[static_cast<int>(Phase::PhysicsTick)] = &detail::RunPhysicsTick<T>;
    if constexpr (HasPhase(T::kPhases, Phases::Tick))
        type.phases[static_cast<int>(Phase::Tick)] = &detail::RunTick<T>;
    if constexpr (HasPhase(T::kPhases, Phases::LateTick))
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
