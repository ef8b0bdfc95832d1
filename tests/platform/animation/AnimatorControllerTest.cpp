/*
 * Checks how an animator controller is read from JSON. One test reads a full controller and
 * follows how names become indices, how events are ordered and how transitions are grouped by the
 * state they leave. The other runs once for each row of a table of faulty controllers and checks
 * the file, place and reason carried by the ContentException. Reading is all or nothing: a faulty
 * controller throws, so a caller does not get a partly filled one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/core/ContentError.h"

namespace {

TEST(AnimatorController, ReadsParametersStatesTracksEventsAndTransitions) {
    // The order inside this text matters to the checks: the default state is listed second, and
    // the later of the two events is listed first, so a reader that just kept the file's order or
    // took the first state would fail.
    const auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "isStanding", "type": "bool", "default": true},
                     {"name": "runSpeed", "type": "float", "default": 1.5},
                     {"name": "count", "type": "int", "default": 3},
                     {"name": "hit", "type": "trigger"}],
      "defaultState": "stand",
      "states": [{"name": "run", "length": 0.8, "loop": true, "speed": 2, "speedParameter": "runSpeed",
                  "events": [{"normalizedTime": 0.5, "method": "Step", "argument": 1}, {"time": 0.1, "method": "Dust"}],
                  "tracks": [{"path": "Body", "scale": [{"time": 0, "value": [1, 1, 1]}]}]},
                 {"name": "stand"}],
      "transitions": [{"from": "*", "to": "run", "duration": 0.25, "canTransitionToSelf": true,
                       "conditions": [{"parameter": "hit", "mode": "set"}, {"parameter": "count", "mode": "equals", "value": 3}]},
                      {"from": "run", "to": "stand", "exitTime": 2}]})"),
                                                "boss.json");
    ASSERT_EQ(c->Parameters().size(), 4u);
    EXPECT_TRUE(c->Parameters()[0].defaultBool);
    EXPECT_FLOAT_EQ(c->Parameters()[1].defaultFloat, 1.5f);
    EXPECT_EQ(c->Parameters()[2].defaultInt, 3);
    // Names are turned into positions while reading: "stand" is the second state, hence 1. The
    // speed parameter below works the same way, with "runSpeed" at 1 among the parameters.
    EXPECT_EQ(c->DefaultState(), 1);
    const AnimatorState& run = c->States()[0];
    EXPECT_TRUE(run.loop);
    EXPECT_EQ(run.speedParameter, 1);
    ASSERT_EQ(run.events.size(), 2u);
    // "Dust" at 0.1 s is listed after "Step" but comes first once sorted.
    EXPECT_EQ(run.events[0].method, "Dust") << "events are kept in time order";
    // Half of the 0.8 s length gives 0.4 s; after reading, both ways of giving a time end up in
    // seconds.
    EXPECT_FLOAT_EQ(run.events[1].time, 0.4f) << "a normalised time is a share of the length";
    EXPECT_EQ(std::get<int>(run.events[1].argument), 1);
    EXPECT_EQ(run.tracks[0].path, "Body");
    // "stand" gives no length and gets 1 s, so that dividing by the length always works.
    EXPECT_FLOAT_EQ(c->States()[1].length, 1.0f);
    const AnimatorTransition& any = c->Transitions()[0];
    EXPECT_EQ(any.from, AnimatorTransition::kAnyState);
    EXPECT_TRUE(any.canTransitionToSelf);
    EXPECT_EQ(any.conditions[1].mode, ConditionMode::Equals);
    // An exit time above 1 is kept as given and not cut to a single pass through the state.
    EXPECT_FLOAT_EQ(*c->Transitions()[1].exitTime, 2.0f);
    // Indexed by the state they leave, in file order.
    ASSERT_EQ(c->TransitionsFrom(AnimatorTransition::kAnyState).size(), 1u);
    // The index holds pointers into Transitions(), not copies, so the transitions must not move
    // once the index has been built.
    EXPECT_EQ(c->TransitionsFrom(AnimatorTransition::kAnyState)[0], &c->Transitions()[0]);
    // Only the transition that names "run" is listed here. The any-state one is not mixed in, so
    // code that looks for a way out of a state has to ask for both lists.
    ASSERT_EQ(c->TransitionsFrom(0).size(), 1u);
    EXPECT_EQ(c->TransitionsFrom(0)[0], &c->Transitions()[1]);
    // A state without a way out and an index beyond the last state both give an empty list, so
    // callers need no range check of their own.
    EXPECT_TRUE(c->TransitionsFrom(1).empty());
    EXPECT_TRUE(c->TransitionsFrom(7).empty());
}

// One faulty controller and the error it must give. The place is compared exactly, as a path of
// keys and array positions from the root; the reason need only contain the given words, so the
// rest of the message may be reworded.
struct BadController {
    const char* json;
    const char* place;
    const char* reason;
};

// Makes each row a test of its own, so one wrong message does not hide the others.
class AnimatorControllerErrors : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerErrors, NameTheFilePlaceAndReason) {
    try {
        // The rows must be well-formed JSON. A syntax error would throw the JSON library's own
        // exception, which the handler below does not catch.
        AnimatorController::FromJson(nlohmann::json::parse(GetParam().json),
                                     "assets/animators/bad.json");
        // Reached only when the reader accepts the faulty controller.
        FAIL() << "read without error";
    } catch (const ContentException& e) {
        EXPECT_EQ(e.error.file, "assets/animators/bad.json");
        EXPECT_EQ(e.error.place, GetParam().place);
        EXPECT_NE(e.error.reason.find(GetParam().reason), std::string::npos) << e.what();
    }
}

// For a missing key the place usually names the key itself, as "/states" does for an empty object;
// where several keys could be meant it stops at the object, as for a track without keys. Track
// keys out of order are refused, although events are sorted. A key at 2 s is outside because the
// state has the default length of 1 s. The last rows guard conversions: 18446744073709551615 and
// 4294967296 do not fit a 32-bit int, where the second would wrap to 0, and 1e39 is beyond the
// largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Controllers, AnimatorControllerErrors,
    ::testing::Values(
        BadController{R"({})", "/states", "needs \"states\""},
        BadController{R"({"states": [], "x": 1})", "/x", "unknown key"},
        BadController{R"({"states": [{"name": "a"}, {"name": "a"}]})", "/states/1/name",
                      "declared twice"},
        BadController{R"({"states": [{"name": "*"}]})", "/states/0/name", "any state"},
        BadController{R"({"states": [{"name": "a", "length": 0}]})", "/states/0/length",
                      "positive"},
        BadController{R"({"states": [{"name": "a"}], "defaultState": "b"})", "/defaultState",
                      "no state 'b'"},
        BadController{
            R"({"parameters": [{"name": "t", "type": "trigger", "default": true}], "states": [{"name": "a"}]})",
            "/parameters/0/default", "trigger has no default"},
        BadController{
            R"({"parameters": [{"name": "p", "type": "double"}], "states": [{"name": "a"}]})",
            "/parameters/0/type", "bool, float, int or trigger"},
        BadController{R"({"states": [{"name": "a", "tracks": [{"path": "x", "position": [
                          {"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 0, 0]}]}]}]})",
                      "/states/0/tracks/0/position/1/time", "time order"},
        BadController{
            R"({"states": [{"name": "a", "tracks": [{"path": "x", "scale": [{"time": 2, "value": [1, 1, 1]}]}]}]})",
            "/states/0/tracks/0/scale/0/time", "outside the state's length"},
        BadController{
            R"({"states": [{"name": "a", "tracks": [{"path": "x", "rotation": [{"time": 0, "value": [1, 1]}]}]}]})",
            "/states/0/tracks/0/rotation/0/value", "[x, y, z]"},
        BadController{R"({"states": [{"name": "a", "tracks": [{"path": "x"}]}]})",
                      "/states/0/tracks/0", "needs keys"},
        BadController{
            R"({"states": [{"name": "a", "events": [{"time": 0.1, "normalizedTime": 0.1, "method": "F"}]}]})",
            "/states/0/events/0", "either \"time\""},
        BadController{
            R"({"states": [{"name": "a", "events": [{"normalizedTime": 1.5, "method": "F"}]}]})",
            "/states/0/events/0/normalizedTime", "from 0 to 1"},
        BadController{R"({"states": [{"name": "a", "events": [{"time": 0.1}]}]})",
                      "/states/0/events/0/method", "needs \"method\""},
        BadController{
            R"({"states": [{"name": "a", "events": [{"time": 0.1, "method": "F", "argument": [1]}]}]})",
            "/states/0/events/0/argument", "bool, number or string"},
        BadController{R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})",
                      "/transitions/0", "conditions or an exit time"},
        BadController{
            R"({"states": [{"name": "a"}], "transitions": [{"from": "b", "to": "a", "exitTime": 1}]})",
            "/transitions/0/from", "no state 'b'"},
        BadController{R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a",
                          "conditions": [{"parameter": "nope", "mode": "true"}]}]})",
                      "/transitions/0/conditions/0/parameter", "no parameter 'nope'"},
        BadController{R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "a"}],
                          "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "b", "mode": "greater", "value": 1}]}]})",
                      "/transitions/0/conditions/0/mode", "\"true\" or \"false\""},
        BadController{R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "a"}],
                          "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "f", "mode": "greater"}]}]})",
                      "/transitions/0/conditions/0/value", "needs a value"},
        BadController{R"({"parameters": [{"name": "i", "type": "int"}], "states": [{"name": "a"}],
                          "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "i", "mode": "equals", "value": 1.5}]}]})",
                      "/transitions/0/conditions/0/value", "integer"},
        BadController{R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "a"}],
                          "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "b", "mode": "true", "value": 1}]}]})",
                      "/transitions/0/conditions/0/value", "only float and int"},
        BadController{R"({"states": [{"name": "a", "speedParameter": "s"}]})",
                      "/states/0/speedParameter", "no parameter 's'"},
        BadController{
            R"({"parameters": [{"name": "i", "type": "int", "default": 18446744073709551615}],
                          "states": [{"name": "a"}]})",
            "/parameters/0/default", "integer out of range"},
        BadController{R"({"states": [{"name": "a", "length": 1e39}]})", "/states/0/length",
                      "out of range"},
        BadController{
            R"({"states": [{"name": "a", "events": [{"time": 0, "method": "M", "argument": 4294967296}]}]})",
            "/states/0/events/0/argument", "integer out of range"}));

}  // namespace
