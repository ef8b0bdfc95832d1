/*
 * Drives a running game: it advances the clock, walks components through their lifecycle
 * callbacks, and moves, finds and frees objects. Activation goes in two stages: Propagate settles
 * the active flags of a subtree without running callbacks, then ApplyActivation runs the callbacks
 * for what changed. EnterLive and LeaveLive end in UpdateListing, which keeps the per-type lists
 * that RunPhase walks during a frame. Destroy merely queues a handle; FlushDestroyed turns the
 * queue into DestroyNow calls near the end of the frame, so pointers held by running callbacks
 * outlast a Destroy. Callbacks may re-enter most of this, which is why flags are set before a
 * callback and tested again after it.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace {
// Top of a chain of worlds linked through `previous`. The destructor puts the older one back, so
// nested worlds must end in the reverse order of their making.
World* current = nullptr;
constexpr int kPhysics = static_cast<int>(Phase::PhysicsTick);
constexpr int kTick = static_cast<int>(Phase::Tick);
constexpr int kLate = static_cast<int>(Phase::LateTick);
}  // namespace

// `previous` takes the old `current` before the body replaces it. Both scenes are marked live here
// without GoLive, since they are still empty; objects created in them are therefore activated at
// once.
World::World() : previous(current) {
    current = this;
    Time::Bind(&clock);
    RoutineScheduler::Bind(&routines);
    activeScene = std::make_unique<Scene>("Untitled", -1);
    activeScene->live = true;
    keptScene = std::make_unique<Scene>("KeptAcrossScenes", -1);
    keptScene->live = true;
    sceneManager = std::make_unique<SceneManager>(*this);
}

// Objects go first, while this world is still current and its subsystems and scene manager still
// exist, so OnDestroy can reach them. The flush then handles what those callbacks queued.
World::~World() {
    for (Scene* s : {activeScene.get(), keptScene.get()}) s->closing = true;
    for (Scene* s : {activeScene.get(), keptScene.get()}) {
        // A copy, because DestroyNow takes each root out of the scene's own list.
        auto roots = s->Roots();
        for (SceneObject* r : roots) DestroyNow(*r);
    }
    FlushDestroyed();
    sceneManager.reset();
    subsystems.clear();
    current = previous;
    if (current) {
        Time::Bind(&current->clock);
        RoutineScheduler::Bind(&current->routines);
    } else {
        Time::Bind(nullptr);
        RoutineScheduler::Bind(nullptr);
    }
}

World& World::Current() {
    assert(current && "no world is running");
    return *current;
}

bool World::HasCurrent() {
    return current != nullptr;
}

// ---------------------------------------------------------------- the frame

void World::Frame(double realDeltaTime) {
    clock.unscaledDeltaTime = realDeltaTime;
    clock.unscaledTime += realDeltaTime;
    // The cap applies after scaling and to game time alone; the unscaled values keep the real
    // length of the frame. At a timeScale of 0.5, a real 0.02 seconds advances game time by 0.01,
    // if that is under the cap.
    clock.deltaTime = std::min(realDeltaTime * clock.timeScale, Clock::kMaxFrameTime);
    clock.time += clock.deltaTime;
    clock.SetCurrentDeltaTime(static_cast<float>(clock.deltaTime));
    ++clock.frameCount;
    calls.Seal();
    routines.BeginFrame();
    delayedDestroys.Seal();

    // Held up to the end of the flush, so InCallbacks is true for all callbacks in between and
    // SwapActiveScene asserts if one of them reaches it.
    ++callbackDepth;
    // Starts come first so that a component queued before this frame has had OnStart by its first
    // physics step or tick. One that goes live for the first time later in the frame waits for the
    // next frame's starts and is not ticked until then.
    RunStarts();
    RunPhysics();
    RunPhase(kTick);
    // Delays are often given as floats (0.1f is a hair above 0.1); a microsecond of slack keeps
    // such a wait from slipping a frame.
    const double due = clock.time + 1e-6;
    calls.Drain(due, [](const CallEntry& e) {
        // CancelCalls leaves its entries in the queue with a null method; they are dropped here
        // when they fall due.
        if (!e.method) return;
        if (Component* target = e.target.Get()) e.method->invoke(*target, MethodArg{});
    });
    routines.ResumeDue(due);
    for (auto& s : subsystems) s->Update(clock.deltaTime);
    RunPhase(kLate);

    // Delayed destroys that have come due join the ordinary queue just before the flush, so their
    // targets still took part in this frame's phases.
    delayedDestroys.Drain(due, [this](Handle h) { pendingDestroys.push_back(h); });
    FlushDestroyed();
    --callbackDepth;
    // Comes after the depth is lowered, because a scene swap requires it to be zero.
    sceneManager->EndOfFrame();
}

void World::RunStarts() {
    // The queue is moved out, so a component queued by an OnStart lands in the fresh queue and
    // starts next frame instead of extending this loop.
    auto queue = std::move(startQueue);
    startQueue.clear();
    for (Ref<Component>& ref : queue) {
        Component* c = ref.Get();
        if (!c) continue;
        ComponentRecord& r = c->Record();
        // Cleared even if the component is skipped below. One that was disabled before its start
        // can then be queued again by EnterLive when it comes back.
        r.startQueued = false;
        if (r.started || !r.live || r.destroying) continue;
        // Set before the callback: if OnStart turns the component off and on again, EnterLive sees
        // it as started and does not queue a second start.
        r.started = true;
        c->OnStart();
        UpdateListing(*c);
    }
}

void World::RunPhysics() {
    const double step = clock.fixedDeltaTime;
    // A zero or negative step would never use up the accumulator, and the loop below would not
    // end.
    if (step <= 0) return;
    // Game time is saved up and spent in fixed steps. With a step of 0.02 and a frame of 0.05, two
    // steps run and 0.01 stays for the next frame. The cap bounds the number of steps after a long
    // frame.
    clock.physicsAccumulator =
        std::min(clock.physicsAccumulator + clock.deltaTime, Clock::kMaxFrameTime);
    // The small tolerance keeps 0.02-second steps from drifting a step late through rounding.
    while (clock.physicsAccumulator + 1e-9 >= step) {
        // Because of the tolerance this can leave a tiny negative remainder, which the next
        // frame's time makes up.
        clock.physicsAccumulator -= step;
        clock.inPhysicsStep = true;
        // Code that reads the current delta time sees the fixed step during physics and the
        // frame's own delta again after each step.
        clock.SetCurrentDeltaTime(static_cast<float>(step));
        RunPhase(kPhysics);
        for (auto& s : subsystems) s->PhysicsStep(step);
        clock.inPhysicsStep = false;
        clock.SetCurrentDeltaTime(static_cast<float>(clock.deltaTime));
    }
}

void World::RunPhase(int phase) {
    // Indexed, not iterated: a callback that brings in a new type appends to the runs. Such a
    // type waits for the next walk, as it always did.
    const std::vector<PhaseRun>& runs = phaseRuns[phase];
    const size_t n = runs.size();
    std::vector<uint32_t>& live = liveRuns[phase];
    // The saved places are counted afresh only after some list went from empty to filled. The flag
    // is cleared before the walk so that a callback can raise it again.
    if (liveRunsStale[phase]) {
        liveRunsStale[phase] = false;
        live.clear();
        for (size_t i = 0; i < n; ++i)
            if (!runs[i].list->Empty()) live.push_back(static_cast<uint32_t>(i));
    }
    const size_t m = live.size();
    for (size_t k = 0; k < m; ++k) {
        const size_t i = live[k];
        // Copied, since a callback that brings in a new type may make the vector reallocate while
        // this run is in use.
        const PhaseRun r = runs[i];
        // A list that empties does not raise the stale flag, so a saved place may point at an
        // empty list.
        if (!r.list->Empty()) r.run(*r.list);
        // Suppose the saved places are 0, 3 and 5. If a callback in list 3 fills list 4, the walk
        // goes on through 4, 5 and the rest up to n. If it fills list 1, that place has passed and
        // waits for the next walk. The flag stays up, so that walk recounts.
        if (liveRunsStale[phase]) {
            // A list further on got its first member in this walk: it still takes its turn now,
            // as in a walk over every list.
            for (size_t j = i + 1; j < n; ++j) {
                const PhaseRun q = runs[j];
                if (!q.list->Empty()) q.run(*q.list);
            }
            return;
        }
    }
}

World::TypeLists& World::ListsOf(const ComponentType& type) {
    // Fills in all types up to this index, not just the one asked for, which keeps phaseRuns in
    // registration order. With three lists present, asking for index 5 makes lists 3, 4 and 5.
    if (type.index >= typeLists.size()) {
        // Growing a deque at its end keeps its elements where they are, so the runs' lists stay.
        const size_t from = typeLists.size();
        typeLists.resize(type.index + 1);
        const auto& types = TypeRegistry::Instance().Types();
        for (size_t i = from; i < typeLists.size(); ++i)
            for (int p = 0; p < kPhaseCount; ++p)
                if (auto run = types[i]->phases[p])
                    phaseRuns[p].push_back({run, &typeLists[i].phases[p]});
    }
    return typeLists[type.index];
}

// ---------------------------------------------------------------- lifecycle

void World::UpdateListing(Component& c) {
    ComponentRecord& r = c.Record();
    // The rule for being in the phase lists. Whoever changes one of these three flags must call
    // this afterwards; `listed` makes repeated calls harmless.
    const bool should = r.live && r.started && !r.destroying;
    if (should == r.listed) return;
    r.listed = should;
    TypeLists& lists = ListsOf(*r.type);
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!r.type->phases[p]) continue;
        if (should) {
            // Tested before the insert, because just the step from empty to one member matters to
            // RunPhase.
            if (lists.phases[p].Empty()) liveRunsStale[p] = true;
            lists.phases[p].Insert(&c, r.seq);
        } else
            lists.phases[p].Remove(r.seq);
    }
}

// `live` is set before OnEnable, so a component that disables itself there goes through LeaveLive
// properly. The second look at `live` then keeps it out of the start queue. A component that has
// already started returns to the phase lists here; a new one gets there through RunStarts.
void World::EnterLive(Component& c) {
    ComponentRecord& r = c.Record();
    r.live = true;
    c.OnEnable();
    if (r.live && !r.started && !r.startQueued) {
        r.startQueued = true;
        startQueue.emplace_back(&c);
    }
    UpdateListing(c);
}

// The component is out of the phase lists before OnDisable runs. A waiting start entry is left in
// the queue: RunStarts drops it if the component is still not live by then.
void World::LeaveLive(Component& c) {
    c.Record().live = false;
    UpdateListing(c);
    c.OnDisable();
}

void World::Propagate(SceneObject& o, bool parentActive, std::vector<SceneObject*>& on,
                      std::vector<SceneObject*>& off) {
    // An object is active when its own flag and its parent's state allow it, it is not being
    // destroyed and its scene is live.
    const bool now = o.activeSelf && parentActive && !o.destroying && o.scene && o.scene->live;
    // Children depend on this object through `now` alone, so an unchanged result means the subtree
    // needs no visit. An object switched off by its own flag stops the walk when its parent is
    // activated.
    if (now == o.activeInHierarchy) return;
    o.activeInHierarchy = now;
    (now ? on : off).push_back(&o);
    for (Transform* child : o.transform.Children()) Propagate(child->GetObject(), now, on, off);
}

// Objects going off are handled before those going on. Callbacks may change the state again, so
// each object's flag is read anew before its turn.
void World::ApplyActivation(std::vector<SceneObject*>& on, std::vector<SceneObject*>& off) {
    for (SceneObject* o : off) {
        if (o->activeInHierarchy) continue;  // re-activated by an earlier callback
        // By index, because a callback may add a component to this very object and make the vector
        // reallocate.
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.Record().live) LeaveLive(c);
        }
        // Routines stop for all components of the object, disabled ones too. SetEnabled has no
        // such step: disabling a component alone does not stop its routines here.
        for (auto& c : o->components) c->StopAllRoutines();
    }
    // Every newly active object gets OnCreate before any gets OnEnable, so what components
    // publish on creation is there for all of them.
    for (SceneObject* o : on) {
        if (!o->activeInHierarchy) continue;
        o->created = true;
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            // OnCreate runs once in a component's life, so a later reactivation skips it. A
            // disabled component still gets it, but not OnEnable.
            if (c.Record().created || c.Record().destroying) continue;
            c.Record().created = true;
            c.OnCreate();
        }
    }
    for (SceneObject* o : on) {
        if (!o->activeInHierarchy) continue;
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            // All of this is tested per component because an earlier callback may have disabled
            // this one, put it live already or deactivated the object.
            if (c.Record().created && c.Record().enabled && !c.Record().live &&
                !c.Record().destroying && o->activeInHierarchy)
                EnterLive(c);
        }
    }
}

void World::SetActive(SceneObject& o, bool active) {
    if (o.activeSelf == active) return;
    // The wish is stored even under an inactive parent. Propagate then finds no change and no
    // callback runs until the parent becomes active.
    o.activeSelf = active;
    SceneObject* parent = o.Parent();
    std::vector<SceneObject*> on, off;
    Propagate(o, parent ? parent->activeInHierarchy : true, on, off);
    ApplyActivation(on, off);
}

void World::SetEnabled(Component& c, bool enabled) {
    ComponentRecord& r = c.Record();
    if (r.enabled == enabled) return;
    r.enabled = enabled;
    // Before OnCreate just the flag is kept; ApplyActivation reads it when the object first
    // becomes active.
    if (!r.created || r.destroying) return;
    if (enabled && r.owner->activeInHierarchy && !r.live)
        EnterLive(c);
    else if (!enabled && r.live)
        LeaveLive(c);
}

void World::GoLive(Scene& scene) {
    // Must precede Propagate, which treats everything in a scene that is not live as inactive.
    scene.live = true;
    std::vector<SceneObject*> on, off;
    auto roots = scene.Roots();
    // Changes are gathered from all roots before any callback, so OnCreate has run across the
    // whole scene before the first OnEnable.
    for (SceneObject* r : roots) Propagate(*r, true, on, off);
    ApplyActivation(on, off);
}

Component& World::AddComponent(SceneObject& o, const ComponentType& type) {
    if (!type.create)
        TypeRegistry::ProgrammingError("component type " + type.name + " cannot be made by name");
    std::unique_ptr<Component> made = type.create();
    Component& c = *made;
    ComponentRecord& r = c.Record();
    r.owner = &o;
    r.type = &type;
    // Grows with each component made and so records creation order; the lists are keyed by it and
    // the finders use it to decide which component comes first.
    r.seq = nextSeq++;
    o.components.push_back(std::move(made));
    o.physicsCallbacks |= type.physicsCallbacks;
    // Listed even on an inactive object, so that searches with includeInactive find it.
    ListsOf(type).instances.Insert(&c, r.seq);
    if (o.activeInHierarchy) {
        r.created = true;
        c.OnCreate();
        // On an active object both callbacks run before the caller gets the component. OnCreate
        // may have disabled it or already brought it live, hence the fresh tests. On an inactive
        // object they wait for ApplyActivation.
        if (r.enabled && o.activeInHierarchy && !r.live && !r.destroying) EnterLive(c);
    }
    return c;
}

// ---------------------------------------------------------------- objects and scenes

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    // A parent's scene wins over the active one, so a child of a kept object is kept as well.
    return CreateObjectIn(parent && parent->scene ? *parent->scene : *activeScene, std::move(name),
                          parent);
}

SceneObject& World::CreateObjectIn(Scene& scene, std::string name, SceneObject* parent) {
    auto made = std::make_unique<SceneObject>(std::move(name));
    SceneObject& o = *made;
    (parent ? parent->scene : &scene)->Add(std::move(made));
    if (parent)
        o.transform.Attach(&parent->transform);
    else
        o.scene->AddRoot(o);
    if (!o.scene->live) return o;  // a scene being built: activation comes when it goes live
    std::vector<SceneObject*> on, off;
    Propagate(o, parent ? parent->activeInHierarchy : true, on, off);
    ApplyActivation(on, off);
    return o;
}

namespace {
// Lists parents before their children; DestroyNow relies on this when it frees the list from the
// back.
void Subtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.GetTransform().Children()) Subtree(c->GetObject(), out);
}
}  // namespace

void World::Reparent(SceneObject& o, SceneObject* newParent) {
    Scene* from = o.scene;
    Scene* to = newParent ? newParent->scene : from;
    // Done before Attach, while Parent() still tells whether the object was a root.
    if (!o.Parent()) from->RemoveRoot(o);
    o.transform.Attach(newParent ? &newParent->transform : nullptr);
    if (!newParent) to->AddRoot(o);
    if (to != from) {
        // A scene owns its objects one by one, so each member of the subtree has to change owner,
        // not just the top.
        std::vector<SceneObject*> moved;
        Subtree(o, moved);
        for (SceneObject* m : moved) to->Add(from->Take(*m));
    }
    std::vector<SceneObject*> on, off;
    // Comes after the move, since Propagate looks at the scene the object is now in. An active
    // object put under an inactive parent is switched off here.
    Propagate(o, newParent ? newParent->activeInHierarchy : true, on, off);
    ApplyActivation(on, off);
}

void World::KeepAcrossScenes(SceneObject& object) {
    // Works on the whole tree: asking to keep a child keeps its root and everything under it.
    // Active states stay as they are, so no lifecycle callback runs.
    SceneObject& root = object.Root();
    if (root.scene == keptScene.get()) return;
    Scene* from = root.scene;
    from->RemoveRoot(root);
    keptScene->AddRoot(root);
    std::vector<SceneObject*> moved;
    Subtree(root, moved);
    for (SceneObject* m : moved) keptScene->Add(from->Take(*m));
}

// The delay counts in scaled game time, so it stands still while timeScale is 0. Zero or less
// means the next flush.
void World::Destroy(SceneObject& object, double delay) {
    if (delay > 0)
        delayedDestroys.Push(clock.time + delay, object.GetHandle());
    else
        pendingDestroys.push_back(object.GetHandle());
}

void World::Destroy(Component& component, double delay) {
    if (delay > 0)
        delayedDestroys.Push(clock.time + delay, component.GetHandle());
    else
        pendingDestroys.push_back(component.GetHandle());
}

bool World::IsDestroyPending(const SceneObject& object) const {
    if (pendingDestroys.empty()) return false;
    // Walks up the parents, because destroying an ancestor takes this object with it. A delayed
    // destroy counts only once Frame has moved it to the pending list.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (std::find(pendingDestroys.begin(), pendingDestroys.end(), o->GetHandle()) !=
            pendingDestroys.end())
            return true;
    return false;
}

bool World::IsDestroyPending(const Component& component) const {
    if (pendingDestroys.empty()) return false;
    if (std::find(pendingDestroys.begin(), pendingDestroys.end(), component.GetHandle()) !=
        pendingDestroys.end())
        return true;
    return IsDestroyPending(component.GetObject());
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; those go in the same flush. The bound stops a destroy loop.
    for (int round = 0; round < 64 && !pendingDestroys.empty(); ++round) {
        // Moved out so that OnDestroy can queue more while this batch is being walked; the
        // additions form the next round.
        auto batch = std::move(pendingDestroys);
        pendingDestroys.clear();
        for (Handle h : batch) {
            Object* target = ObjectTable::Get(h);
            // A handle that gives null fails both casts and is skipped.
            if (auto* o = dynamic_cast<SceneObject*>(target))
                DestroyNow(*o);
            else if (auto* c = dynamic_cast<Component*>(target))
                DestroyNow(*c);
        }
    }
    if (!pendingDestroys.empty()) {
        Log::Error(
            "objects kept destroying others in OnDestroy; the rest waits for the next frame");
    }
    activeScene->Compact();
    keptScene->Compact();
}

void World::DestroyNow(SceneObject& o) {
    if (o.destroying) return;
    std::vector<SceneObject*> subtree;
    Subtree(o, subtree);
    std::vector<SceneObject*> on, off;
    for (SceneObject* s : subtree) {
        // The whole subtree is marked before any callback runs. Propagate finds `destroying`
        // objects inactive, so no callback can bring part of the subtree back to life.
        s->destroying = true;
        if (s->activeInHierarchy) {
            s->activeInHierarchy = false;
            off.push_back(s);
        }
    }
    ApplyActivation(on, off);
    // Every OnDisable of the subtree has run by now, and nothing is freed until all the OnDestroy
    // calls are done, so these callbacks can still reach one another's objects. A component that
    // never had OnCreate gets no OnDestroy.
    for (SceneObject* s : subtree)
        for (size_t i = 0; i < s->components.size(); ++i) {
            Component& c = *s->components[i];
            if (c.Record().destroying) continue;
            c.Record().destroying = true;
            if (c.Record().created) c.OnDestroy();
        }
    // Detach from the hierarchy and the scene, then free the subtree, deepest objects first.
    Scene* scene = o.scene;
    if (o.Parent())
        o.transform.Attach(nullptr);
    else
        scene->RemoveRoot(o);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* s = *it;
        // The lists hold plain pointers, so components must leave them before the object that owns
        // them is freed on the next line.
        for (auto& c : s->components) ReleaseComponent(*c);
        s->scene->Take(*s).reset();
    }
}

void World::DestroyUnlive(SceneObject& o) {
    // The common path is enough: in a scene that never went live no object is active and no
    // component created, and the callbacks there depend on those flags.
    DestroyNow(o);
}

void World::ActivateClone(SceneObject& root, bool active) {
    // Cleared so that SetActive sees a change when `active` is true. When it is false, SetActive
    // returns at once and the clone stays inactive.
    root.activeSelf = false;
    SetActive(root, active);
}

void World::DestroyNow(Component& c) {
    if (c.Record().destroying) return;
    // Goes before the `destroying` mark, so OnDisable precedes OnDestroy as it does for whole
    // objects.
    if (c.Record().live) LeaveLive(c);
    c.Record().destroying = true;
    c.StopAllRoutines();
    if (c.Record().created) c.OnDestroy();
    ReleaseComponent(c);
    auto& list = c.Record().owner->components;
    auto pos = std::find_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; });
    ISLE_ASSERT(pos != list.end(), "a component missing from its object's list");
    // Keeps the component alive after it leaves the list: its record is still read below, and it
    // is freed when the function returns.
    std::unique_ptr<Component> owned = std::move(*pos);
    list.erase(pos);
    SceneObject& o = *c.Record().owner;
    // Rebuilt from the remaining components, since several may share a bit. With masks 1 and 3 the
    // object has 3; removing the second must leave 1, not 0.
    o.physicsCallbacks = 0;
    for (const auto& other : list) o.physicsCallbacks |= other->Type().physicsCallbacks;
}

void World::ReleaseComponent(Component& c) {
    c.StopAllRoutines();
    // Set before UpdateListing, which then takes the component out of its phase lists.
    c.Record().destroying = true;
    UpdateListing(c);
    ListsOf(*c.Record().type).instances.Remove(c.Record().seq);
}

void World::SwapActiveScene(std::unique_ptr<Scene> next) {
    ISLE_ASSERT(callbackDepth == 0, "a scene swapped in while callbacks run");
    // The old scene's OnDestroy and the new one's OnCreate may ask for scene loads; they wait.
    ++callbackDepth;
    activeScene->closing = true;
    // Objects made while the old scene is torn down belong to it and go with it.
    for (int round = 0; round < 64 && activeScene->ObjectCount() > 0; ++round) {
        auto roots = activeScene->Roots();
        for (SceneObject* r : roots) DestroyNow(*r);
    }
    // Handles destroys that the teardown queued for objects outside the old scene, such as kept
    // ones.
    FlushDestroyed();
    // A scene starts as it would in a fresh process: no part-step of physics time carried over
    // from the last one, so a run continued from a save steps exactly like one started anew.
    clock.physicsAccumulator = 0;
    // The new scene is in place before GoLive, so objects that its OnCreate callbacks make without
    // a parent go into it and not into the old one.
    activeScene = std::move(next);
    GoLive(*activeScene);
    for (auto& s : subsystems) s->SceneChanged();
    --callbackDepth;
}

// ---------------------------------------------------------------- finding

bool World::Findable(const Component& c, bool includeInactive) const {
    const SceneObject& o = *c.Record().owner;
    // Only the object's state counts: a disabled component on an active object is still found.
    if (c.Record().destroying || !o.scene || !o.scene->live) return false;
    return includeInactive || o.activeInHierarchy;
}

Component* World::FindFirst(const ComponentType& type, bool includeInactive) {
    Component* best = nullptr;
    for (const auto& t : TypeRegistry::Instance().Types()) {
        // Derived types match too. A type past the end of typeLists has had no component in this
        // world.
        if (!t->IsA(type) || t->index >= typeLists.size()) continue;
        Component* first = typeLists[t->index].instances.FindFirst([&](Component* c) {
            // Stops at the first findable component, or as soon as the sequence passes the best so
            // far, as nothing later in creation order can win. With a best of 12, a list whose
            // first findable member is 20 stops there.
            return (best && c->Record().seq > best->Record().seq) || Findable(*c, includeInactive);
        });
        // The walk may have stopped merely because it passed `best`, so the result has to be
        // checked again.
        if (first && Findable(*first, includeInactive) &&
            (!best || first->Record().seq < best->Record().seq))
            best = first;
    }
    return best;
}

std::vector<Component*> World::FindAll(const ComponentType& type, bool includeInactive) {
    std::vector<Component*> out;
    for (const auto& t : TypeRegistry::Instance().Types()) {
        if (!t->IsA(type) || t->index >= typeLists.size()) continue;
        typeLists[t->index].instances.Walk([&](Component* c) {
            if (Findable(*c, includeInactive)) out.push_back(c);
        });
    }
    // The walk goes type by type. Types holding 1, 4 and 2 give 1, 4, 2, and the sort restores
    // creation order.
    std::sort(out.begin(), out.end(),
              [](Component* a, Component* b) { return a->Record().seq < b->Record().seq; });
    return out;
}

SceneObject* World::FindWithTag(std::string_view tag) {
    for (Scene* s : {activeScene.get(), keptScene.get()}) {
        // When the scene returns no list for the tag, its objects are searched one by one.
        if (const auto* listed = s->Tagged(tag)) {
            for (SceneObject* o : *listed)
                if (o->activeInHierarchy) return o;
            continue;
        }
        for (auto& o : s->objects)
            if (o && o->activeInHierarchy && o->tag == tag) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Scene* s : {activeScene.get(), keptScene.get()}) {
        if (const auto* listed = s->Tagged(tag)) {
            for (SceneObject* o : *listed)
                if (o->activeInHierarchy) out.push_back(o);
            continue;
        }
        for (auto& o : s->objects)
            if (o && o->activeInHierarchy && o->tag == tag) out.push_back(o.get());
    }
    return out;
}

SceneObject* World::Find(std::string_view path) {
    for (Scene* s : {activeScene.get(), keptScene.get()}) {
        // Without a slash the name matches an active object at any depth, not just a root.
        if (path.find('/') == std::string_view::npos) {
            for (auto& o : s->objects)
                if (o && o->activeInHierarchy && o->name == path) return o.get();
            continue;
        }
        size_t slash = path.find('/');
        for (SceneObject* r : s->Roots()) {
            if (r->name != path.substr(0, slash)) continue;
            // "Canvas/Panel/Title" looks for a root named "Canvas" and passes "Panel/Title" on. If
            // the match is missing or inactive, the search continues with other roots of the same
            // name.
            SceneObject* found = r->FindChild(path.substr(slash + 1));
            if (found && found->activeInHierarchy) return found;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- delayed calls

void World::ScheduleCall(Component& target, const MethodInfo& method, double delay) {
    // A negative delay counts as zero. The time is scaled game time, as for delayed destroys.
    calls.Push(clock.time + std::max(delay, 0.0), CallEntry{Ref<Component>(&target), &method});
}

void World::CancelCalls(const Component& target, std::string_view name) {
    calls.ForEach([&](CallEntry& e) {
        // An empty name cancels every call waiting for the target. Entries are blanked, not
        // removed, and Frame skips them.
        if (e.method && e.target.Get() == &target && (name.empty() || e.method->name == name))
            e.method = nullptr;
    });
}

bool World::IsCallPending(const Component& target, std::string_view name) {
    bool found = false;
    calls.ForEach([&](CallEntry& e) {
        // Cancelled entries have a null method and do not count. An empty name is no wildcard
        // here, unlike in CancelCalls.
        if (e.method && e.target.Get() == &target && e.method->name == name) found = true;
    });
    return found;
}
