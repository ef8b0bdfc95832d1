#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/MethodArg.h"

class Component;
class LoadContext;
class PhaseList;

// A field that scene files may set, by its registered name.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    // Checks the value read, once every object of the file exists: the problem, or empty.
    std::function<std::string(const Component&)> check;
};

// A method that scene-wired events, buttons and named delayed calls may call by name.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> invoke;
    // A listener may leave the argument out; the method then gets the kind's empty value.
    bool argumentOptional = false;
    // Checks a string argument written in a scene (a path that names no asset...): the problem,
    // or empty when it is fine. Listeners are checked when the scene is read.
    std::function<std::string(const std::string&)> checkArgument;
};

// A registration that contradicts an earlier one: a programming error, which stops the program.
[[noreturn]] void RegistrationError(const std::string& message);

enum class Phase { PhysicsTick, Tick, LateTick };
inline constexpr int kPhaseCount = 3;

// The per-frame phases a component type takes part in. A type opts in by declaring them,
//     static constexpr Phases kPhases = Phases::Tick | Phases::LateTick;
// beside a public `void Tick()` and `void LateTick()`. Registration refuses to compile a type
// whose declaration and callbacks disagree (a callback not declared, or declared but missing,
// not public or of another signature), so a per-frame callback is never silently skipped.
enum class Phases : unsigned { None = 0, PhysicsTick = 1, Tick = 2, LateTick = 4 };
constexpr Phases operator|(Phases a, Phases b) {
    return static_cast<Phases>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasPhase(Phases set, Phases one) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

// The physics callbacks a type has its own version of (Component's do nothing), as bits of
// ComponentType::physicsCallbacks: events go only to the components that take them.
enum PhysicsCallback : uint8_t {
    kOnVolumeEnter = 1,
    kOnVolumeStay = 2,
    kOnVolumeExit = 4,
    kOnCollision = 8,
};

// Everything the engine knows about one component type: its name, its place in the fixed
// registration order (which orders the frame phases), its base type, how to make one, its
// fields and methods, which per-frame phases it takes part in and which physics callbacks it
// overrides.
class ComponentType {
public:
    using PhaseRunner = void (*)(PhaseList&);

    std::string name;
    uint32_t index = 0;
    const ComponentType* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    PhaseRunner phases[kPhaseCount] = {};
    uint8_t physicsCallbacks = 0;  // PhysicsCallback bits

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool IsA(const ComponentType& other) const;
};
