#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/PhaseList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Subsystem.h"
#include "platform/time/Clock.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/TimedQueue.h"

struct MethodInfo;
class SceneManager;

// The running game: its scenes, clock, routines, delayed calls and subsystems, and the frame.
// One world is current at a time (tests make their own); the game reaches it through the free
// functions below and through Time, Input and the scene manager.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // One frame: input is already sampled by the caller. `realDeltaTime` is the real frame time.
    void Frame(double realDeltaTime);
    Clock& GetClock() { return clock; }
    RoutineScheduler& Routines() { return routines; }
    SceneManager& Scenes() { return *sceneManager; }

    // The scene new objects go to. Kept objects live in a scene of their own.
    Scene& ActiveScene() { return *activeScene; }
    Scene& KeptScene() { return *keptScene; }

    // A new empty object under `parent` (or a root of the active scene), active at once.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    void Destroy(SceneObject& object, double delay = 0);
    void Destroy(Component& component, double delay = 0);
    // Whether a Destroy of this object (or of an ancestor), or of this component or its object,
    // is due and waits for the end of the frame. Systems that must stop serving an object at once
    // (physics callbacks) ask this; everything else keeps running until the end of the frame.
    bool IsDestroyPending(const SceneObject& object) const;
    bool IsDestroyPending(const Component& component) const;
    void KeepAcrossScenes(SceneObject& object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        Component* c = FindFirst(TypeRegistry::Of<T>(), includeInactive);
        return static_cast<T*>(c);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : FindAll(TypeRegistry::Of<T>(), includeInactive))
            out.push_back(static_cast<T*>(c));
        return out;
    }
    // Active objects of a tag, the active scene's first, each scene's in creation order; read
    // from the scenes' lists of tagged objects, not from a walk of every object.
    SceneObject* FindWithTag(std::string_view tag);
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
    // An active object by name, or by a path from a root ("Canvas/Panel").
    SceneObject* Find(std::string_view path);

    template <class S>
    S& AddSubsystem(std::unique_ptr<S> s) {
        S& ref = *s;
        subsystems.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* GetSubsystem() {
        for (auto& s : subsystems)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }

    // Named delayed calls (see Component::CallLater).
    void ScheduleCall(Component& target, const MethodInfo& method, double delay);
    void CancelCalls(const Component& target, std::string_view name);
    bool IsCallPending(const Component& target, std::string_view name);

    // True while the frame runs callbacks (from the first OnStart to the end-of-frame flush) and
    // while a scene is swapped in. Operations that free or replace the objects those callbacks
    // belong to are not allowed then; the scene manager defers its immediate load.
    bool InCallbacks() const { return callbackDepth > 0; }

private:
    // The scene-level operations (SceneObject, Component, Transform), the scene manager and the
    // builder drive the lifecycle through these; nothing else may.
    friend class Component;
    friend class SceneBuilder;
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;

    void SetActive(SceneObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void Reparent(SceneObject& object, SceneObject* newParent);
    Component& AddComponent(SceneObject& object, const ComponentType& type);
    // Makes a built scene live: runs the lifecycle of every object that is active in it.
    void GoLive(Scene& scene);
    // Replaces the active scene with `next` (which is built but not live).
    void SwapActiveScene(std::unique_ptr<Scene> next);
    // Frees an object of a scene that never went live (no callbacks ran, none run now).
    void DestroyUnlive(SceneObject& object);
    // Gives a freshly built clone its wanted active state, running its lifecycle.
    void ActivateClone(SceneObject& root, bool active);
    // Runs pending destruction now (the end of a frame; also used when tearing a scene down).
    void FlushDestroyed();
    // A new object in a scene that is not live yet (the loader builds scenes this way).
    SceneObject& CreateObjectIn(Scene& scene, std::string name, SceneObject* parent);

    struct CallEntry {
        Ref<Component> target;
        const MethodInfo* method;
    };
    struct TypeLists {
        PhaseList phases[3];
        PhaseList instances;  // every component of the type, by creation
    };

    TypeLists& ListsOf(const ComponentType& type);
    void RunPhase(int phase);
    void RunStarts();
    void RunPhysics();
    void Propagate(SceneObject& object, bool parentActive, std::vector<SceneObject*>& on,
                   std::vector<SceneObject*>& off);
    void ApplyActivation(std::vector<SceneObject*>& on, std::vector<SceneObject*>& off);
    void EnterLive(Component& c);
    void LeaveLive(Component& c);
    void UpdateListing(Component& c);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void ReleaseComponent(Component& c);
    bool Findable(const Component& c, bool includeInactive) const;
    Component* FindFirst(const ComponentType& type, bool includeInactive);
    std::vector<Component*> FindAll(const ComponentType& type, bool includeInactive);

    Clock clock;
    RoutineScheduler routines;
    TimedQueue<CallEntry> calls;
    TimedQueue<Handle> delayedDestroys;
    std::vector<Handle> pendingDestroys;
    std::vector<Ref<Component>> startQueue;
    // A deque, so that lists made for a new type during a walk leave the walked lists in place.
    std::deque<TypeLists> typeLists;
    // Per phase, the lists of the types that take part in it, in registration order: a phase
    // walks those alone.
    struct PhaseRun {
        ComponentType::PhaseRunner run;
        PhaseList* list;
    };
    std::vector<PhaseRun> phaseRuns[kPhaseCount];
    // Per phase, the places in phaseRuns of the lists that held something when last counted, so
    // a walk does not look at the lists of the many types without a member. A list that gets
    // its first member makes them stale.
    std::vector<uint32_t> liveRuns[kPhaseCount];
    bool liveRunsStale[kPhaseCount] = {};
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> keptScene;
    std::unique_ptr<SceneManager> sceneManager;
    std::vector<std::unique_ptr<Subsystem>> subsystems;
    uint64_t nextSeq = 1;
    int callbackDepth = 0;
    World* previous = nullptr;
};

// The game's shorthand for the current world's operations.
inline SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr) {
    return World::Current().CreateObject(std::move(name), parent);
}
inline void Destroy(SceneObject& object, double delay = 0) {
    World::Current().Destroy(object, delay);
}
inline void Destroy(Component& component, double delay = 0) {
    World::Current().Destroy(component, delay);
}
inline void KeepAcrossScenes(SceneObject& object) {
    World::Current().KeepAcrossScenes(object);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
