/*
 * Pins down the order in which a World calls its components: creation, enabling, start, the
 * per-frame phases, disabling and destruction, including changes made from inside those callbacks.
 * Most tests attach Recorder components, which append "object.Callback" to a global journal, then
 * run frames with Step() and compare the journal with an exact list. Others check lookups by type,
 * tag and path, physics steps after a scene load, and the compile-time checks on phase
 * declarations. OnCreate and OnEnable run at once inside AddComponent or SetActive, while OnStart
 * and the ticks need a frame.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/Reflector.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace {

// Shared by the component types in this file and cleared in SetUp, since it outlives each test's
// World.
std::vector<std::string> journal;

// Records every callback with its object's name.
class Recorder : public Component {
public:
    // The phases the world is to call. Tick and LateTick are not virtual, so declaring them here
    // and keeping them public is what gets them run.
    static constexpr Phases kPhases = Phases::Tick | Phases::LateTick;
    void Tick() {
        journal.push_back(Name() + ".Tick");
        if (onTick) onTick(*this);
    }
    void LateTick() { journal.push_back(Name() + ".LateTick"); }

    // Hooks that let a test act from inside a callback; an empty one is skipped.
    std::function<void(Recorder&)> onCreate, onStart, onTick;

protected:
    void OnCreate() override {
        journal.push_back(Name() + ".OnCreate");
        if (onCreate) onCreate(*this);
    }
    void OnStart() override {
        journal.push_back(Name() + ".OnStart");
        if (onStart) onStart(*this);
    }
    void OnEnable() override { journal.push_back(Name() + ".OnEnable"); }
    void OnDisable() override { journal.push_back(Name() + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(Name() + ".OnDestroy"); }

private:
    std::string Name() const { return GetObject().Name(); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60);
    }
    World world;
};

}  // namespace

// Adding to an active object creates and enables the component before AddComponent returns;
// OnStart waits for the first frame and comes just before that frame's Tick.
TEST_F(LifecycleTest, CreateEnableStartTickInOrder) {
    SceneObject& a = world.CreateObject("a");
    a.AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnCreate", "a.OnEnable"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.Tick",
                                                 "a.LateTick"}));
}

// The child is active itself but sits under an inactive parent, so even a full frame calls nothing
// on it. The first activation brings OnCreate and OnEnable together; later switches bring only
// OnDisable and OnEnable.
TEST_F(LifecycleTest, InactiveObjectIsCreatedAtFirstActivationOnly) {
    SceneObject& parent = world.CreateObject("p");
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("c", &parent);
    child.AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnCreate", "c.OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedOrTicked) {
    SceneObject& a = world.CreateObject("a");
    // The object is inactive while the component is added, because on an active one OnEnable would
    // already have run before SetEnabled(false) could prevent it.
    a.SetActive(false);
    auto& r = a.AddComponent<Recorder>();
    r.SetEnabled(false);
    a.SetActive(true);
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnCreate"}));
    // OnEnable was held back until now, and OnStart follows in the next frame. OnCreate is not
    // repeated.
    r.SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.Tick",
                                                 "a.LateTick"}));
}

// b is made during a's OnStart, so it is created and enabled on the spot but neither starts nor
// ticks in that frame. In the next one b.OnStart comes before a.Tick: pending starts run ahead of
// the Tick phase.
TEST_F(LifecycleTest, ComponentMadeDuringAFrameStartsNextFrame) {
    SceneObject& a = world.CreateObject("a");
    auto& r = a.AddComponent<Recorder>();
    bool made = false;
    r.onStart = [&](Recorder&) {
        if (made) return;
        made = true;
        world.CreateObject("b").AddComponent<Recorder>();
    };
    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.OnCreate", "a.OnEnable", "a.OnStart", "b.OnCreate",
                                        "b.OnEnable", "a.Tick", "a.LateTick"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.OnStart", "a.Tick", "b.Tick", "a.LateTick",
                                                 "b.LateTick"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithChildren) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b", &a);
    a.AddComponent<Recorder>();
    b.AddComponent<Recorder>();
    // Refs, unlike the plain references, can still be tested once the objects are gone.
    Ref<SceneObject> ra(a), rb(b);
    Step();
    journal.clear();
    // Only marks a for destruction. It still ticks for the whole next frame, then the tree goes in
    // two passes, parent before child: OnDisable for both, then OnDestroy for both.
    world.Destroy(a);
    EXPECT_TRUE(ra);
    Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Tick", "b.Tick", "a.LateTick", "b.LateTick",
                                                 "a.OnDisable", "b.OnDisable", "a.OnDestroy",
                                                 "b.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    SceneObject& a = world.CreateObject("a");
    Ref<SceneObject> ra(a);
    world.Destroy(a, 0.5);
    Step(29);  // 29/60 s
    EXPECT_TRUE(ra);
    // Now 31/60 s, about 0.517. The check skips frame 30, where the sum of the steps would lie
    // right at 0.5 and rounding could decide.
    Step(2);
    EXPECT_FALSE(ra);
}

TEST_F(LifecycleTest, DeactivatingInsideTickStopsLaterTicksThatFrame) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    auto& ra = a.AddComponent<Recorder>();
    b.AddComponent<Recorder>();
    Step();
    journal.clear();
    // a ticks before b, so b is switched off before its turn and loses both its Tick and its
    // LateTick in this frame.
    ra.onTick = [&](Recorder&) { b.SetActive(false); };
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Tick", "b.OnDisable", "a.LateTick"}));
    journal.clear();
    // b comes back too late for this frame's Tick phase but in time for LateTick, which is walked
    // afterwards. OnStart does not run a second time.
    ra.onTick = [&](Recorder&) { b.SetActive(true); };
    Step();
    // Re-enabled during the walk: b joins from the next frame, already started.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Tick", "b.OnEnable", "a.LateTick", "b.LateTick"}));
}

// a removes itself and c from the Tick phase while that phase is being walked. b, which follows
// the removed a, and d, which follows the removed c, must be neither skipped nor called twice.
TEST_F(LifecycleTest, ATickThatDisablesItselfAndALaterOneLeavesTheRestTicking) {
    auto& a = world.CreateObject("a").AddComponent<Recorder>();
    world.CreateObject("b").AddComponent<Recorder>();
    auto& c = world.CreateObject("c").AddComponent<Recorder>();
    world.CreateObject("d").AddComponent<Recorder>();
    Step();
    journal.clear();
    a.onTick = [&](Recorder& self) {
        self.SetEnabled(false);
        c.SetEnabled(false);
    };
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Tick", "a.OnDisable", "c.OnDisable", "b.Tick",
                                                 "d.Tick", "b.LateTick", "d.LateTick"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Tick", "d.Tick", "b.LateTick", "d.LateTick"}));
}

TEST_F(LifecycleTest, FindByTypeTagAndPath) {
    SceneObject& a = world.CreateObject("Player");
    a.SetTag("Player");
    SceneObject& child = world.CreateObject("Orientation", &a);
    child.AddComponent<Recorder>();
    SceneObject& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    // Only active objects count by default, so Hidden's Recorder is left out; passing true
    // includes it.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(world.FindWithTag("Player"), &a);
    EXPECT_EQ(world.Find("Player/Orientation"), &child);
    // A bare name also finds an object below the root, not only a full path. Inactive objects are
    // not found, as the next check shows.
    EXPECT_EQ(world.Find("Orientation"), &child);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    // The search downwards reaches the child's component, and the search upwards starts at the
    // object itself.
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), child.GetComponent<Recorder>());
    EXPECT_EQ(child.GetComponentInParent<Recorder>(), child.GetComponent<Recorder>());
}

// Finds by tag read the scenes' lists of tagged objects: whatever happens to the objects, they
// give what a walk of every object would, in the same order.
TEST_F(LifecycleTest, FindsByTagFollowObjectsAsTheyComeGoAndChange) {
    // The reference answer: the active scene first, then the kept one, each in object order, with
    // empty slots and inactive objects left out.
    auto walk = [&](std::string_view tag) {
        std::vector<SceneObject*> out;
        for (Scene* s : {&world.ActiveScene(), &world.KeptScene()})
            for (const auto& o : s->Objects())
                if (o && o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
        return out;
    };
    auto expectLikeAWalk = [&](const char* step) {
        SCOPED_TRACE(step);
        // "None" is given to no object here, so it covers the empty result, where FindWithTag must
        // return null.
        for (const char* tag : {"CentralMushroom", "Enemy", "Untagged", "None"}) {
            const auto walked = walk(tag);
            EXPECT_EQ(world.FindAllWithTag(tag), walked) << tag;
            EXPECT_EQ(world.FindWithTag(tag), walked.empty() ? nullptr : walked.front()) << tag;
        }
    };
    std::vector<SceneObject*> made;
    for (int i = 0; i < 6; ++i) {
        made.push_back(&world.CreateObject("m" + std::to_string(i)));
        // m2 and m5 become "Enemy", the other four "CentralMushroom".
        made.back()->SetTag(i % 3 == 2 ? "Enemy" : "CentralMushroom");
    }
    SceneObject& holder = world.CreateObject("Holder");
    SceneObject& carried = world.CreateObject("Carried", &holder);
    carried.SetTag("CentralMushroom");
    expectLikeAWalk("made");
    made[4]->SetTag("Enemy");
    made[0]->SetTag("Untagged");
    made[0]->SetTag("CentralMushroom");  // back, in its old place: before m1
    expectLikeAWalk("retagged");
    made[1]->SetActive(false);
    // Hides carried through its parent although its own tag and active flag are unchanged.
    holder.SetActive(false);
    expectLikeAWalk("hidden");
    holder.SetActive(true);
    Destroy(*made[3]);
    // m3 is marked but still exists until the frame ends; the lookup must agree with the walk in
    // this state too.
    expectLikeAWalk("destroy pending");
    Step();
    expectLikeAWalk("destroyed");
    // Moves m5 to the kept scene, whose objects come after the active scene's in the results.
    KeepAcrossScenes(*made[5]);
    carried.GetTransform().SetParent(&made[5]->GetTransform());  // into the kept scene too
    made[5]->SetTag("CentralMushroom");
    expectLikeAWalk("kept");
    // Objects destroyed in the middle of the scene's list, then the scene compacted at the end
    // of the frame: later ones keep their order.
    Destroy(*made[0]);
    Destroy(*made[2]);
    Step();
    SceneObject& late = world.CreateObject("late");
    late.SetTag("CentralMushroom");
    // Hidden since before the compaction, so m1 must reappear in its old place, ahead of the newer
    // object.
    made[1]->SetActive(true);
    expectLikeAWalk("compacted");
    ASSERT_TRUE(
        world.Scenes()
            .LoadSceneNow("Tagged",
                          nlohmann::json::parse(R"({"objects": [{"name": "a", "tag": "Enemy"},
            {"name": "b", "tag": "CentralMushroom", "children": [{"name": "c", "tag": "Enemy"}]}]})"),
                          "Tagged.json")
            .empty());
    // The load replaces the active scene, while m5 and carried stay in the kept one, so results
    // now mix loaded and surviving objects.
    expectLikeAWalk("loaded");
}

TEST_F(LifecycleTest, ObjectsMadeWhileASceneIsTornDownGoWithIt) {
    // Creates an object from OnDestroy, while the scene that holds it is being torn down.
    struct Spawner : Component {
    protected:
        void OnDestroy() override {
            World::Current().CreateObject("late").AddComponent<Recorder>();
        }
    };
    world.CreateObject("s").AddComponent<Spawner>();
    ASSERT_TRUE(
        world.Scenes()
            .LoadSceneNow("Next", nlohmann::json{{"objects", nlohmann::json::array()}}, "next.json")
            .empty());
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 0u);
    EXPECT_EQ(world.Find("late"), nullptr);
    // The late object gets its full teardown without having started or ticked, and nothing of it
    // reaches the new scene.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.OnCreate", "late.OnEnable", "late.OnDisable",
                                                 "late.OnDestroy"}));
}

namespace {
struct Newcomer : Component {
    static constexpr Phases kPhases = Phases::Tick;
    void Tick() { journal.push_back("newcomer.Tick"); }
};
}  // namespace

// In the first frame the Newcomer is added during Tick and does not tick yet. In the second it
// ticks after b, although it sits on a: components tick grouped by type, with the Recorders first.
TEST_F(LifecycleTest, ATickMayAddAComponentOfATypeTheWorldHasNotSeenYet) {
    SceneObject& a = world.CreateObject("a");
    Recorder& r = a.AddComponent<Recorder>();
    SceneObject& b = world.CreateObject("b");
    b.AddComponent<Recorder>();
    r.onTick = [](Recorder& self) {
        // The first Newcomer this world holds: its type's lists are made while a's are walked.
        self.GetObject().AddComponent<Newcomer>();
        // Cleared so that the second frame does not add another Newcomer.
        self.onTick = nullptr;
    };
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable", "a.OnStart",
                           "b.OnStart", "a.Tick", "b.Tick", "a.LateTick", "b.LateTick", "a.Tick",
                           "b.Tick", "newcomer.Tick", "a.LateTick", "b.LateTick"}));
}

namespace {
// Counts steps across worlds, so it is reset just before the frames that are measured.
int physicsSteps = 0;
struct Stepper : Component {
    static constexpr Phases kPhases = Phases::PhysicsTick;
    void PhysicsTick() { ++physicsSteps; }
};
}  // namespace

// A run continued after a scene load steps physics exactly like a fresh process loading that
// scene: no part of a step carries over.
TEST_F(LifecycleTest, ASceneLoadStartsWithoutLeftoverPhysicsTime) {
    // Runs some frames, loads an empty scene and counts the physics steps in the seven frames
    // after it. The Stepper is made after the load, since the load would have removed it.
    auto stepsAfterLoad = [](World& w, int framesBefore) {
        for (int i = 0; i < framesBefore; ++i) w.Frame(1.0 / 60);
        EXPECT_TRUE(w.Scenes()
                        .LoadSceneNow("Next", nlohmann::json{{"objects", nlohmann::json::array()}},
                                      "n.json")
                        .empty());
        w.CreateObject("s").AddComponent<Stepper>();
        physicsSteps = 0;
        for (int i = 0; i < 7; ++i) w.Frame(1.0 / 60);
        return physicsSteps;
    };
    World fresh;
    // Measured with no frames before the load rather than written as a number, so the test does
    // not depend on the step length.
    const int expected = stepsAfterLoad(fresh, 0);
    // Five 1/60 s frames leave 0.0033 s over, which would add a sixth step to the next seven.
    World continued;
    EXPECT_EQ(stepsAfterLoad(continued, 5), expected);
}

namespace {
// The mistakes that once left a per-frame callback silently unrun; each now stops registration
// from compiling (TypeRegistry::Register static_asserts on these checks).
struct PublicTick : Component {
    static constexpr Phases kPhases = Phases::Tick;
    void Tick() {}
};
struct InheritedTick : PublicTick {};
struct ProtectedTick : Component {
    static constexpr Phases kPhases = Phases::Tick;

protected:
    void Tick() {}
};
struct UndeclaredProtectedTick : Component {
protected:
    void Tick() {}
};
struct UndeclaredPublicLateTick : Component {
    void LateTick() {}
};
struct MisspeltTick : Component {
    static constexpr Phases kPhases = Phases::Tick;
    void Tik() {}
};
struct Counting : Component {
    static constexpr Phases kPhases = Phases::Tick;
    int ticks = 0;
    void Tick() { ++ticks; }
};
// Declares the phase, but its method takes a parameter and so cannot be called the way the phase
// calls it.
struct TickOfAnotherSignature : Component {
    static constexpr Phases kPhases = Phases::PhysicsTick;
    void PhysicsTick(float) {}
};
}  // namespace

TEST(PhaseDeclaration, OnlyADeclaredPublicCallbackPasses) {
    using detail::PhaseProblem;
    // Checked by the compiler: a wrong answer breaks the build instead of failing a test.
    // NotCallable means that the phase is declared but no public method fits; NotDeclared means
    // that a method exists, public or not, without its phase.
    static_assert(detail::CheckTick<PublicTick>() == PhaseProblem::None);
    static_assert(detail::CheckTick<InheritedTick>() == PhaseProblem::None);
    // Having neither the phase nor the method is fine.
    static_assert(detail::CheckLateTick<PublicTick>() == PhaseProblem::None);
    static_assert(detail::CheckTick<ProtectedTick>() == PhaseProblem::NotCallable);
    static_assert(detail::CheckTick<UndeclaredProtectedTick>() == PhaseProblem::NotDeclared);
    static_assert(detail::CheckLateTick<UndeclaredPublicLateTick>() == PhaseProblem::NotDeclared);
    static_assert(detail::CheckTick<MisspeltTick>() == PhaseProblem::NotCallable);
    static_assert(detail::CheckPhysicsTick<TickOfAnotherSignature>() == PhaseProblem::NotCallable);

    // And a declared one runs every frame, inherited or not.
    World world;
    auto& counting = world.CreateObject("c").AddComponent<Counting>();
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
    // Made between frames, the component starts and ticks in the very first one, so ten frames
    // give ten ticks.
    EXPECT_EQ(counting.ticks, 10);
}
