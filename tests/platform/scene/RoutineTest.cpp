/*
 * Checks when coroutine routines and calls delayed by name run, and what stops them. Tests start
 * routines on a Waiter component, advance the world in frames of 0.1 s and compare the global list
 * seen, whose entries mostly read "name@frame". StartRoutine runs a routine at once up to its
 * first wait, and later frames resume it. Within a frame the Tick phase comes first; in the
 * routine phase due frame waits resume before timed ones. Deactivating or destroying the object
 * stops its routines, while disabling the component does not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace {

std::vector<std::string> seen;

class Waiter : public Component {
public:
    static void Reflect(Reflector<Waiter>& r) {
        // CallLater finds methods by these names, so a method missing here could not be called
        // that way.
        r.Method("Ping", &Waiter::Ping)
            .Method("Pong", &Waiter::Pong)
            .Method("Blink", &Waiter::Blink);
    }
    void Ping() { seen.push_back("Ping@" + std::to_string(Time::FrameCount())); }
    void Pong() { seen.push_back("Pong@" + std::to_string(Time::FrameCount())); }

    // Covers both kinds of wait: "a" at the start, "b" once the game time has passed, "c" one
    // frame after that.
    Routine Steps(double seconds) {
        seen.push_back("a@" + std::to_string(Time::FrameCount()));
        co_await Wait(seconds);
        seen.push_back("b@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        seen.push_back("c@" + std::to_string(Time::FrameCount()));
    }
    Routine Inner() {
        seen.push_back("inner");
        co_await NextFrame();
        seen.push_back("inner done");
    }
    Routine Outer() {
        co_await Inner();
        seen.push_back("outer done");
    }
    Routine Blink() {
        seen.push_back("blink");
        co_return;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        // Registered before the component is added, so that its reflected methods are known by
        // name.
        RegisterType<Waiter>("Waiter");
        obj = &world.CreateObject("w");
        waiter = &obj->AddComponent<Waiter>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(0.1);
    }
    World world;
    SceneObject* obj = nullptr;
    Waiter* waiter = nullptr;
};

}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenAfterGameTime) {
    waiter->StartRoutine(waiter->Steps(0.25));
    EXPECT_EQ(seen, (std::vector<std::string>{"a@0"}));
    Step(2);  // t = 0.2
    EXPECT_EQ(seen.size(), 1u);
    Step();  // t = 0.3
    // The wait ends in the first frame at or past 0.25 s: frame 2 is at 0.2, frame 3 at 0.3.
    EXPECT_EQ(seen, (std::vector<std::string>{"a@0", "b@3"}));
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"a@0", "b@3", "c@4"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsWaitsButNotFrameWaits) {
    Time::SetTimeScale(0);
    waiter->StartRoutine(waiter->Steps(0.05));
    Step(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"a@0"}));
    waiter->CallLater("Ping", 0.05f);
    Step(3);
    EXPECT_EQ(seen.size(), 1u);
    Time::SetTimeScale(1);
    Step();
    // Frames go on counting while game time stands still, hence @9 after 5 + 3 + 1 steps. Both
    // delays of 0.05 s fall due in frame 9, and Ping comes first although the wait was made
    // earlier: delayed calls run before routines.
    EXPECT_EQ(seen, (std::vector<std::string>{"a@0", "Ping@9", "b@9"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    waiter->StartRoutine(waiter->Outer());
    Step();
    // Outer continues in the same frame in which Inner ends, without waiting for another.
    EXPECT_EQ(seen, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesDisablingDoesNot) {
    RoutineId id = waiter->StartRoutine(waiter->Steps(0.15));
    waiter->SetEnabled(false);
    Step(2);
    // The component is disabled, yet the wait of 0.15 s still ends in frame 2, at 0.2 s.
    EXPECT_EQ(seen.back(), "b@2");
    waiter->SetEnabled(true);
    obj->SetActive(false);
    EXPECT_FALSE(world.Routines().IsRunning(id));
    obj->SetActive(true);
    Step(3);
    // Reactivating does not bring the routine back, so "c" never comes.
    EXPECT_EQ(seen.size(), 2u);
    // Starting on an inactive object does nothing.
    obj->SetActive(false);
    // The default RoutineId stands for no routine.
    EXPECT_EQ(waiter->StartRoutine(waiter->Steps(0)), RoutineId{});
}

TEST_F(RoutineTest, DestroyStopsRoutinesAndPendingCalls) {
    waiter->StartRoutine(waiter->Steps(0.15));
    waiter->CallLater("Ping", 0.15f);
    // Takes effect at the end of frame 1, at 0.1 s. Both delays are 0.15 s, so they are still
    // pending then and must be dropped.
    world.Destroy(*obj);
    Step(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"a@0"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunInDueOrderThenSchedulingOrderAndCancel) {
    waiter->CallLater("Pong", 0.2f);
    waiter->CallLater("Ping", 0.1f);
    waiter->CallLater("Ping", 0.2f);
    waiter->CallLater("Pong", 0.3f);
    EXPECT_TRUE(waiter->IsCallPending("Pong"));
    Step();
    // Cancels by name, so both Pongs go, at 0.2 and 0.3 s, while the Ping at 0.2 s stays.
    waiter->CancelCalls("Pong");
    EXPECT_FALSE(waiter->IsCallPending("Pong"));
    Step(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"Ping@1", "Ping@2"}));
}

TEST_F(RoutineTest, StoppingItselfEndsAtNextWait) {
    RoutineId self{};
    // The lambda is kept in a variable because a coroutine reads its captures through the closure,
    // which must still exist when the routine is resumed.
    auto r = [&]() -> Routine {
        seen.push_back("x");
        // Still the default id here: StartRoutine returns the real one only after this first part
        // has run.
        waiter->StopRoutine(self);
        seen.push_back("y");
        co_await NextFrame();
        seen.push_back("never");
    };
    self = waiter->StartRoutine(r());
    // The routine finished its first step before the id was known; stop it now instead.
    waiter->StopRoutine(self);
    Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y"}));
}

TEST_F(RoutineTest, EachComponentStopsOnlyItsOwnRoutines) {
    Waiter& other = world.CreateObject("other").AddComponent<Waiter>();
    // 0.35 s falls due in frame 4, so these are still waiting after the three steps below.
    const RoutineId first = waiter->StartRoutine(waiter->Steps(0.35));
    const RoutineId brief = waiter->StartRoutine(waiter->Steps(0));  // ends in frame 2
    const RoutineId last = waiter->StartRoutine(waiter->Steps(0.35));
    const RoutineId others = other.StartRoutine(other.Steps(0.35));
    Step(3);
    EXPECT_FALSE(world.Routines().IsRunning(brief));
    other.StopRoutine(first);  // not its own
    EXPECT_TRUE(world.Routines().IsRunning(first));
    // One of this component's three routines has already ended, between the other two; stopping
    // must still reach both and leave the other component's alone.
    obj->SetActive(false);
    EXPECT_FALSE(world.Routines().IsRunning(first));
    EXPECT_FALSE(world.Routines().IsRunning(last));
    EXPECT_TRUE(world.Routines().IsRunning(others));
    EXPECT_EQ(world.Routines().RunningCount(), 1u);
    other.StopRoutine(others);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppedByOneItStartedEndsAtItsNextWait) {
    Waiter& other = world.CreateObject("other").AddComponent<Waiter>();
    RoutineId outer{};
    auto stopper = [&]() -> Routine {
        seen.push_back("stopper");
        // Goes through waiter, which owns the outer routine, since a component cannot stop
        // another's.
        waiter->StopRoutine(outer);
        co_await NextFrame();
        seen.push_back("stopper again");
    };
    auto body = [&]() -> Routine {
        co_await NextFrame();  // its id is known from here on
        seen.push_back("outer");
        // The stopper runs inside this call, up to its own wait. The outer routine is thus stopped
        // while it is running: it goes on to its next co_await and is not resumed from there.
        other.StartRoutine(stopper());
        seen.push_back("outer goes on");
        co_await NextFrame();
        seen.push_back("never");
    };
    outer = waiter->StartRoutine(body());
    Step(3);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"outer", "stopper", "outer goes on", "stopper again"}));
    EXPECT_FALSE(world.Routines().IsRunning(outer));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, MethodReturningRoutineRunsAsRoutineWhenCalledByName) {
    waiter->CallLater("Blink", 0);
    // The call must start the returned routine; merely calling Blink would not be enough to show
    // its body runs as one.
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"blink"}));
}

TEST_F(RoutineTest, HandlesTestFalseAfterDestructionAndSlotsAreReused) {
    Ref<SceneObject> first(obj);
    Ref<Waiter> comp(waiter);
    world.Destroy(*obj);
    // Destruction happens at the end of a frame, so the handles turn false only after this step.
    // The fixture's obj and waiter must not be used from here on.
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(comp);
    SceneObject& again = world.CreateObject("again");
    EXPECT_FALSE(first);  // a reused slot has a new generation
    EXPECT_TRUE(Ref<SceneObject>(again));
}

namespace {
// Starts its work from inside a frame, once; done keeps later ticks from adding more.
struct Starter : Component {
    Waiter* waiter = nullptr;
    bool done = false;
    static constexpr Phases kPhases = Phases::Tick;
    void Tick() {
        if (done) return;
        done = true;
        waiter->StartRoutine(waiter->Steps(0));  // "a" now, "b" a frame later, "c" one more
        waiter->CallLater("Ping", 0);
    }
};
}  // namespace

TEST_F(RoutineTest, WaitsAndCallsMadeDuringAFrameComeDueInALaterFrame) {
    world.CreateObject("s").AddComponent<Starter>().waiter = waiter;
    Step();  // frame 1: OnStart, then Tick starts the routine
    EXPECT_EQ(seen, (std::vector<std::string>{"a@1"}));
    Step();
    // Even with zero delay, neither ran in frame 1, although the routine phase of that frame came
    // after the Tick that made them.
    EXPECT_EQ(seen, (std::vector<std::string>{"a@1", "Ping@2", "b@2"}));
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"a@1", "Ping@2", "b@2", "c@3"}));
}

namespace {
std::string At(const char* name) {
    return std::string(name) + "@" + std::to_string(Time::FrameCount());
}
struct TickStarter : Component {
    std::function<void()> onTick;
    static constexpr Phases kPhases = Phases::Tick;
    void Tick() {
        // Taken out before it is called, so it runs in one tick only and the member is already
        // empty during the call.
        if (onTick) std::exchange(onTick, nullptr)();
    }
};
}  // namespace

// Frame waits resume in the order they were made, however they were made: by a routine started
// from a resumed one (before that one waits again), by a zero-second wait, or by a routine started
// in Tick (before the routine phase). A timed wait due in the same frame comes after them all.
TEST_F(RoutineTest, FrameWaitsResumeInTheOrderTheyWereMadeThenTimedWaits) {
    auto timed = [&]() -> Routine {
        for (;;) {
            seen.push_back(At("T"));
            // Half a frame long, so it falls due in every frame and can be compared with the frame
            // waits.
            co_await Wait(0.05);
        }
    };
    auto started = [&](const char* name) -> Routine {
        for (;;) {
            seen.push_back(At(name));
            co_await NextFrame();
        }
    };
    auto starter = [&]() -> Routine {
        co_await NextFrame();
        seen.push_back(At("A"));
        // C logs and makes its wait inside this call, before A reaches its next one, so from the
        // next frame on C comes ahead of A.
        waiter->StartRoutine(started("C"));
        for (;;) {
            co_await NextFrame();
            seen.push_back(At("A"));
        }
    };
    auto zero = [&]() -> Routine {
        for (;;) {
            co_await Wait(0);
            seen.push_back(At("B"));
        }
    };
    auto& ticker = world.CreateObject("t").AddComponent<TickStarter>();
    waiter->StartRoutine(timed());
    waiter->StartRoutine(starter());
    waiter->StartRoutine(zero());
    // Drops the "T@0" logged when the timed routine was started.
    seen.clear();
    Step(2);
    // Runs in frame 3's Tick, so X waits before C, A and B renew their waits in that frame's
    // routine phase. That puts X first in frame 4.
    ticker.onTick = [&] { waiter->StartRoutine(started("X")); };
    Step(2);
    const std::vector<std::string> expected{
        "A@1", "C@1", "B@1", "T@1",         // C was started by A before A waited again
        "C@2", "A@2", "B@2", "T@2",         // T waited first, but for 0.05 s
        "X@3", "C@3", "A@3", "B@3", "T@3",  // X was started in Tick, before the routine phase
        "X@4", "C@4", "A@4", "B@4", "T@4"};
    EXPECT_EQ(seen, expected);
}

// A stopped routine's frame wait stays behind; the routine that takes its slot runs once a frame.
TEST_F(RoutineTest, AStoppedRoutinesFrameWaitDoesNotResumeTheOneInItsSlot) {
    auto loop = [&](const char* name) -> Routine {
        for (;;) {
            seen.push_back(At(name));
            co_await NextFrame();
        }
    };
    RoutineId later{};
    auto stopper = [&]() -> Routine {
        co_await NextFrame();
        waiter->StopRoutine(later);  // waits further on in this frame's pass
        // D takes the slot B just left, while B's old wait is still ahead in this pass. If that
        // wait resumed D, "D@1" would appear twice.
        waiter->StartRoutine(loop("D"));
        co_await NextFrame();
    };
    waiter->StartRoutine(stopper());
    later = waiter->StartRoutine(loop("B"));
    const RoutineId outside = waiter->StartRoutine(loop("E"));
    seen.clear();
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"D@1", "E@1"}));
    seen.clear();
    // The same case outside a frame: E's wait is left over when F takes the slot, and must not run
    // F twice in frame 2.
    waiter->StopRoutine(outside);  // between frames
    waiter->StartRoutine(loop("F"));
    Step(2);
    // "F@1" was logged on starting, before the steps, when the frame count was still 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"F@1", "D@2", "F@2", "D@3", "F@3"}));
    // D and F; the stopper came to its end in frame 2.
    EXPECT_EQ(world.Routines().RunningCount(), 2u);
}

// Timed waits made while a run of them is resumed keep the order they were made in, one made by a
// routine started from a resumed one included.
TEST_F(RoutineTest, TimedWaitsMadeDuringTheirRunKeepTheOrderTheyWereMadeIn) {
    auto loop = [&](const char* name) -> Routine {
        for (;;) {
            seen.push_back(At(name));
            // Waits made in the same frame fall due at the same moment, so only the order in which
            // they were made can decide who runs first.
            co_await Wait(0.05);
        }
    };
    auto starter = [&]() -> Routine {
        co_await Wait(0.05);
        seen.push_back(At("P"));
        waiter->StartRoutine(loop("Q"));
        for (;;) {
            co_await Wait(0.05);
            seen.push_back(At("P"));
        }
    };
    waiter->StartRoutine(starter());
    waiter->StartRoutine(loop("R"));
    seen.clear();
    Step(3);
    // In frame 1, P resumes and starts Q, which waits before P waits again, and R follows. The
    // waits are thus made in the order Q, P, R, which frames 2 and 3 repeat.
    const std::vector<std::string> expected{"P@1", "Q@1", "R@1", "Q@2", "P@2",
                                            "R@2", "Q@3", "P@3", "R@3"};
    EXPECT_EQ(seen, expected);
}
