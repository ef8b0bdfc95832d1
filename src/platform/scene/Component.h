#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Pool.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRecord.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneFwd.h"
#include "platform/time/Routine.h"

// A behaviour attached to a scene object. The engine calls the virtual hooks at the moments of
// the lifecycle. The per-frame callbacks are not virtual: a type declares the phases it takes
// part in (kPhases, see Phases) with a public `void Tick()`, `void LateTick()` or
// `void PhysicsTick()`, and the engine walks each type's components in a tight loop of direct
// calls. A component holds nothing of the engine's but its virtual table and its object slot
// (see ComponentRecord), so those loops read little more than the type's own fields.
class Component : public Object {
public:
    ~Component() override;

    // Components of one type sit together in memory (registration gives each type a pool of
    // its own), so a phase walks them in order.
    static void* operator new(std::size_t size) { return Pool::Allocate(size); }
    static void* operator new(std::size_t size, Pool::Kind kind) {
        return Pool::Allocate(size, kind);
    }
    static void operator delete(void* p, std::size_t size) noexcept { Pool::Free(p, size); }

    SceneObject& GetObject() const { return *Record().owner; }
    Transform& GetTransform() const;
    const ComponentType& Type() const { return *Record().type; }
    // Later components have larger numbers; lists that follow creation order sort by it.
    uint64_t CreationOrder() const { return Record().seq; }

    bool IsEnabled() const { return Record().enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy of a running scene.
    bool IsActiveAndEnabled() const { return Record().live; }

    template <class T>
    T* GetComponent() const;

    // Routines run until they end, are stopped, or the object is deactivated or destroyed;
    // disabling the component does not stop them. Starting one on an inactive object does nothing.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls the registered method `name` of this component after `seconds` of game time, unless
    // the component is destroyed first or the call is cancelled.
    void CallLater(std::string_view name, float seconds);
    void CancelCalls(std::string_view name);
    void CancelAllCalls();
    bool IsCallPending(std::string_view name) const;

    // No per-frame phase by default. The placeholders below are what a type's own callbacks
    // hide; registration tells them apart from a type's callbacks, which must be declared.
    static constexpr Phases kPhases = Phases::None;
    struct NotAPhase {};
    NotAPhase PhysicsTick() { return {}; }
    NotAPhase Tick() { return {}; }
    NotAPhase LateTick() { return {}; }

    virtual void OnVolumeEnter(Collider&) {}
    virtual void OnVolumeStay(Collider&) {}
    virtual void OnVolumeExit(Collider&) {}
    virtual void OnCollision(const Collision&) {}
    virtual void OnParticleHit(SceneObject&) {}

protected:
    Component() { ComponentRecord::Claim(Slot()); }

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class SceneBuilder;
    friend class SceneObject;

    ComponentRecord& Record() const { return ComponentRecord::At(Slot()); }
};
