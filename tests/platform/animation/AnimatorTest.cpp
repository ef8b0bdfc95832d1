/*
 * Drives an Animator inside a World in frames of 0.1 s and checks its states, transitions,
 * parameters and events from the outside. A test builds a controller from inline JSON with Make,
 * sets parameters or calls Play, advances with Run, and then reads the animator, the calls noted
 * by the EventLog on the same object, or the log lines the fixture's sink has collected. Setting a
 * parameter moves nothing by itself: transitions are taken in a frame, so a Run has to stand
 * between the change and the expected state. Play is the exception and switches at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternions.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace {

// Takes the calls animation events make, with the animator's state at that moment.
class EventLog : public Component {
public:
    // These strings are what the JSON events give as "method", so renaming one here means changing
    // the controllers below as well. The three cover an event without an argument, with an integer
    // and with a string.
    static void Reflect(Reflector<EventLog>& r) {
        r.Method("Fire", &EventLog::Fire)
            .Method("Step", &EventLog::Step)
            .Method("Say", &EventLog::Say);
    }
    void Fire() { calls.push_back("Fire"); }
    void Step(int n) { calls.push_back("Step " + std::to_string(n)); }
    // By value on purpose: methods called by name may take their argument so.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void Say(std::string s) { calls.push_back("Say " + s); }
    // In the order the events fired. Tests compare the whole list, so a call too many fails as
    // surely as a missing one.
    std::vector<std::string> calls;
};

class AnimatorTest : public ::testing::Test {
protected:
    // Without the AnimationSystem in the world, world.Frame would have nothing to step the
    // animators with. The registrations run before a test body creates its first component.
    AnimatorTest() {
        RegisterAnimationTypes();
        RegisterType<EventLog>("EventLog");
        world.AddSubsystem(std::make_unique<AnimationSystem>());
        // The sink captures this and copies the text into a string of its own, because the view
        // need not outlive the call. Info lines are dropped so that tests can count warnings
        // exactly.
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) logged.emplace_back(text);
        });
    }
    // The body runs before the members are destroyed. Since world is declared first it goes last,
    // after logged, so a sink still in place could write into a dead vector.
    ~AnimatorTest() override { Log::RemoveSink(sink); }

    // Expects valid controller JSON and returns an animator that already has its controller. A
    // second call in one test would add another object and point log at the newer one.
    Animator& Make(const char* json) {
        // The animator gets a raw pointer, so the fixture keeps the controller. Holding
        // unique_ptrs leaves each controller at its address when the vector grows.
        controllers.push_back(
            AnimatorController::FromJson(nlohmann::json::parse(json), "test.json"));
        SceneObject& o = world.CreateObject("Thing");
        log = &o.AddComponent<EventLog>();
        auto& a = o.AddComponent<Animator>();
        a.SetController(controllers.back().get());
        return a;
    }
    // Frames of 0.1 s.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.1);
    }

    World world;
    EventLog* log = nullptr;
    std::vector<std::unique_ptr<AnimatorController>> controllers;
    std::vector<std::string> logged;
    int sink = 0;
};

// Two looping states with opposite conditions on one bool. Neither transition has an exitTime, so
// each can be taken at whatever point of the loop the value changes.
constexpr const char* kDoor = R"({
  "parameters": [{"name": "isOpened", "type": "bool"}],
  "states": [{"name": "closed", "length": 1, "loop": true}, {"name": "open", "length": 1, "loop": true}],
  "transitions": [
    {"from": "closed", "to": "open", "conditions": [{"parameter": "isOpened", "mode": "true"}]},
    {"from": "open", "to": "closed", "conditions": [{"parameter": "isOpened", "mode": "false"}]}]})";

TEST_F(AnimatorTest, BoolConditionsSwitchStatesBothWays) {
    Animator& a = Make(kDoor);
    EXPECT_EQ(a.GetCurrentStateName(), "closed") << "the first state is the default";
    Run(3);
    EXPECT_TRUE(a.IsInState("closed"));
    a.SetBool("isOpened", true);
    EXPECT_TRUE(a.GetBool("isOpened"));
    EXPECT_TRUE(a.IsInState("closed")) << "transitions happen in the animation step";
    // The frame that takes the transition leaves the new state at time 0 rather than 0.1; the two
    // frames after it show that the state then stays.
    Run(1);
    EXPECT_TRUE(a.IsInState("open"));
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(), 0.0f);
    Run(2);
    EXPECT_TRUE(a.IsInState("open"));
    a.SetBool("isOpened", false);
    Run(1);
    EXPECT_EQ(a.GetCurrentStateName(), "closed");
}

// Frames in which nothing holds leave the same parameters to be tested again in another state:
// one entered by Play leaves at once on values that were already set, and a value set and set
// back between two steps leaves nothing behind.
TEST_F(AnimatorTest, UnchangedParametersStillLeadOnFromAStateEnteredByPlay) {
    Animator& a = Make(kDoor);
    Run(3);
    a.Play("open");
    Run(1);
    EXPECT_TRUE(a.IsInState("closed")) << "isOpened was false all along";
    a.SetBool("isOpened", true);
    a.SetBool("isOpened", false);
    Run(2);
    EXPECT_TRUE(a.IsInState("closed"));
    // A value that is still true when the frame comes does lead on, so the quiet frames before
    // have not stopped the conditions from being tested.
    a.SetBool("isOpened", true);
    Run(1);
    EXPECT_TRUE(a.IsInState("open"));
}

// The attack lasts 0.45 s and does not loop; exitTime 1 sends it back to idle at its end. Fire
// sits at half of that, 0.225 s, so it falls in the third frame after the one that enters the
// attack.
constexpr const char* kWeapon = R"({
  "parameters": [{"name": "isAttacking", "type": "trigger"}],
  "states": [{"name": "idle", "length": 1, "loop": true},
             {"name": "attack", "length": 0.45, "events": [{"normalizedTime": 0.5, "method": "Fire"}]}],
  "transitions": [
    {"from": "*", "to": "attack", "conditions": [{"parameter": "isAttacking"}]},
    {"from": "attack", "to": "idle", "exitTime": 1}]})";

TEST_F(AnimatorTest, TriggerIsConsumedOnceByTheTransitionThatTestsIt) {
    Animator& a = Make(kWeapon);
    a.SetTrigger("isAttacking");
    a.SetTrigger("isAttacking");
    Run(1);
    EXPECT_TRUE(a.IsInState("attack"));
    EXPECT_FALSE(a.IsTriggerSet("isAttacking"));
    // The attack was entered at 0, so five frames bring it to 0.5 s, past its 0.45, and the fifth
    // returns to idle.
    Run(5);
    EXPECT_TRUE(a.IsInState("idle")) << "back after the attack's length";
    // A second trigger left over would start another attack in these frames and add a second
    // "Fire".
    Run(10);
    EXPECT_TRUE(a.IsInState("idle")) << "two sets of a trigger make one attack";
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Fire"}));
}

TEST_F(AnimatorTest, TriggerSetWhereNothingTestsItWaitsForItsTransition) {
    Animator& a = Make(kWeapon);
    a.SetTrigger("isAttacking");
    Run(1);
    a.SetTrigger("isAttacking");  // during the attack: any state does not lead back into it
    // Three frames bring the attack to 0.3 of its 0.45 s, so it is still playing and the trigger
    // has not been used up.
    Run(3);
    EXPECT_TRUE(a.IsInState("attack"));
    EXPECT_TRUE(a.IsTriggerSet("isAttacking"));
    Run(2);  // the attack ends, idle is entered, and the waiting trigger starts the next attack
    Run(1);
    EXPECT_TRUE(a.IsInState("attack"));
    EXPECT_FALSE(a.IsTriggerSet("isAttacking"));
    // No frame runs in between, so this tests the reset alone and not a transition that takes the
    // trigger.
    a.SetTrigger("isAttacking");
    a.ResetTrigger("isAttacking");
    EXPECT_FALSE(a.IsTriggerSet("isAttacking"));
}

// One row of the table below. The value is text because it is pasted into the JSON as it stands,
// which keeps "2" an integer and "0.5" a fraction; setTo is a float for both types and is cast for
// "int".
struct ConditionCase {
    const char* type;
    const char* mode;
    const char* value;
    float setTo;
    bool moves;
};

class AnimatorConditions : public AnimatorTest,
                           public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, NumberConditionsCompareWithTheirValue) {
    const ConditionCase c = GetParam();
    // The row {"int", "greater", "2", 3, true} gives a parameter p of type int and the condition p
    // greater than 2; p is then set to 3 and one frame must lead to "b".
    const std::string json =
        std::string(R"({"parameters": [{"name": "p", "type": ")") + c.type +
        R"("}], "states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b",
        "conditions": [{"parameter": "p", "mode": ")" +
        c.mode + R"(", "value": )" + c.value + "}]}]}";
    Animator& a = Make(json.c_str());
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    if (std::string(c.type) == "float")
        a.SetFloat("p", c.setTo);
    else
        a.SetInteger("p", static_cast<int>(c.setTo));
    Run(1);
    EXPECT_EQ(a.IsInState("b"), c.moves);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimatorConditions,
                         ::testing::Values(ConditionCase{"float", "greater", "0.5", 0.6f, true},
                                           ConditionCase{"float", "greater", "0.5", 0.5f, false},
                                           ConditionCase{"float", "less", "0.5", 0.4f, true},
                                           ConditionCase{"float", "less", "0.5", 0.5f, false},
                                           ConditionCase{"int", "greater", "2", 3, true},
                                           ConditionCase{"int", "greater", "2", 2, false},
                                           ConditionCase{"int", "less", "2", 1, true},
                                           ConditionCase{"int", "equals", "20", 20, true},
                                           ConditionCase{"int", "equals", "20", 19, false},
                                           ConditionCase{"int", "notEqual", "20", 19, true},
                                           ConditionCase{"int", "notEqual", "20", 20, false}));

// On a looping state the exit time is a point passed in each round, not a threshold. With go set
// at 0.4 the point 0.25 already lies behind, so the transition waits for 1.25, which the
// thirteenth frame passes on its way from 1.2 to 1.3.
TEST_F(AnimatorTest, LoopExitTimeBelowOneIsTakenWhereTheLoopPassesIt) {
    Animator& a = Make(R"({"parameters": [{"name": "go", "type": "bool"}],
        "states": [{"name": "walk", "length": 1, "loop": true}, {"name": "stop"}],
        "transitions": [{"from": "walk", "to": "stop", "exitTime": 0.25,
                         "conditions": [{"parameter": "go", "mode": "true"}]}]})");
    Run(4);  // 0.4 into the loop: the exit point has gone by
    a.SetBool("go", true);
    Run(8);  // up to 1.2: not yet round again
    EXPECT_TRUE(a.IsInState("walk"));
    Run(1);  // passes 1.25
    EXPECT_TRUE(a.IsInState("stop"));
}

TEST_F(AnimatorTest, AnyStateGoesBeforeTheCurrentStatesOwnTransitions) {
    Animator& a = Make(
        R"({"parameters": [{"name": "hit", "type": "trigger"}, {"name": "run", "type": "bool"}],
        "states": [{"name": "idle"}, {"name": "run"}, {"name": "hurt"}],
        "transitions": [{"from": "idle", "to": "run", "conditions": [{"parameter": "run", "mode": "true"}]},
                        {"from": "*", "to": "hurt", "conditions": [{"parameter": "hit"}]}]})");
    // Both conditions hold in the same frame, and the transition to "run" is listed first. Ending
    // in "hurt" therefore shows that "*" wins over the order in the list.
    a.SetBool("run", true);
    a.SetTrigger("hit");
    Run(1);
    EXPECT_TRUE(a.IsInState("hurt"));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndKeepsAStateThatAlreadyPlays) {
    Animator& a = Make(R"({"states": [{"name": "idle", "length": 1, "loop": true},
        {"name": "1", "length": 1}, {"name": "2", "length": 1}]})");
    a.Play("1");
    EXPECT_EQ(a.GetCurrentStateName(), "1");
    Run(3);
    a.Play("1");
    EXPECT_NEAR(a.GetCurrentNormalizedTime(), 0.3f, 1e-5f)
        << "playing the state that plays goes on";
    // Unlike Play, PlayFrom sets the time even when the state is already playing, so the 0.3
    // reached above goes back to 0.
    a.PlayFrom("1", 0);
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(), 0.0f);
    a.Play("2");
    EXPECT_TRUE(a.IsInState("2"));
    a.Play("nowhere");
    EXPECT_TRUE(a.IsInState("2"));
    // An ASSERT, because the next line reads logged[0] and must not run on an empty list.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no state 'nowhere'"), std::string::npos);
}

TEST_F(AnimatorTest, EventsFireOncePerPassWithTheirArguments) {
    // The type of the argument matches the method: numbers go to Step, text to Say. The last event
    // is placed by normalizedTime, so it lies at the very end, 0.45 s.
    Animator& a = Make(R"({"states": [{"name": "spin", "length": 0.45, "loop": true, "events": [
        {"time": 0, "method": "Step", "argument": 0},
        {"time": 0.2, "method": "Say", "argument": "half"},
        {"normalizedTime": 1, "method": "Step", "argument": 9}]}]})");
    SceneObject& o = a.GetObject();
    // Added after Make, so log still points to the first EventLog while events must reach both.
    auto& second = o.AddComponent<EventLog>();
    Run(1);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Step 0"}))
        << "an event at 0 fires on entering";
    Run(4);  // to 0.5: passes 0.2, then 0.45 (the end, which is also the next loop's start)
    // At the wrap the end event of the finished pass comes before the start event of the new one,
    // hence "Step 9" and then "Step 0".
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Step 0", "Say half", "Step 9", "Step 0"}));
    EXPECT_EQ(second.calls, log->calls) << "every component with the method is called";
}

TEST_F(AnimatorTest, BothStatesOfACrossFadeFireTheirEvents) {
    Animator& a = Make(R"({"parameters": [{"name": "go", "type": "bool"}],
        "states": [{"name": "a", "length": 1, "loop": true, "events": [{"time": 0.95, "method": "Say", "argument": "a"}]},
                   {"name": "b", "length": 1, "events": [{"time": 0.05, "method": "Say", "argument": "b"}]}],
        "transitions": [{"from": "a", "to": "b", "duration": 0.5, "conditions": [{"parameter": "go", "mode": "true"}]}]})");
    Run(6);
    a.SetBool("go", true);
    Run(1);  // the fade starts at 0.7 into "a"
    Run(3);  // "b" passes 0.05 in the first of these frames, "a" passes 0.95 in the last
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Say b", "Say a"}));
    // The fade has run 0.3 of its 0.5, with "a" at 1.0 and "b" at 0.3, so both states are still
    // advancing.
    EXPECT_TRUE(a.IsInTransition());
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheAnimator) {
    Animator& a = Make(kWeapon);
    a.Play("attack");
    Time::SetTimeScale(0);
    // Twenty frames would be 2 s at normal scale, far beyond the 0.45 s attack, so any leak of
    // time would show.
    Run(20);
    EXPECT_TRUE(a.IsInState("attack"));
    EXPECT_TRUE(log->calls.empty());
    Time::SetTimeScale(1);
    // The attack goes on from 0 and reaches 0.3 s, passing Fire at 0.225 once.
    Run(3);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Fire"}));
}

TEST_F(AnimatorTest, SpeedParameterScalesAState) {
    Animator& a = Make(R"({"parameters": [{"name": "runSpeed", "type": "float", "default": 2}],
        "states": [{"name": "run", "length": 1, "loop": true, "speedParameter": "runSpeed"}]})");
    // The two factors multiply: 0.5 times runSpeed 2 is 1, so two frames give 0.2. Leaving out one
    // of them would give 0.1 or 0.4.
    a.speed = 0.5f;
    Run(2);
    EXPECT_NEAR(a.GetCurrentNormalizedTime(), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(a.GetFloat("runSpeed"), 2.0f) << "defaults come from the controller";
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    Animator& a = Make(kDoor);
    // The parameter exists but is a bool. The repeated call must not log again, so this pair makes
    // one line and the unknown name below makes the second; the getters add none.
    a.SetFloat("isOpened", 1);
    a.SetFloat("isOpened", 1);
    a.SetBool("nothing", true);
    EXPECT_FALSE(a.GetBool("isOpened"));
    EXPECT_FALSE(a.GetBool("nothing"));
    EXPECT_EQ(logged.size(), 2u);
}

}  // namespace
