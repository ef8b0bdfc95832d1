/*
 * Drives ScriptPlayer with short scripts and checks both places its events go: key, touch, mouse
 * and pad events end up in an InputState, widget and player events in a ScriptUiHandler.
 * MakePlayer parses the text, and Frame calls Play before BeginFrame, so an event shows in the
 * snapshot of its own frame. FakeUi stands in for the scene: it logs each call, and its widgets
 * and hasPlayer decide whether the call succeeds. Tests that expect an error call Play themselves
 * and look at the status.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/input/ScriptUiHandler.h"

namespace {

// Records every call; knows the widgets listed in `widgets` ("kind:path").
class FakeUi : public ScriptUiHandler {
public:
    std::set<std::string> widgets;
    // One "kind path args" line per call, in call order, including calls that failed. Without args
    // the trailing space is dropped too.
    std::vector<std::string> calls;

    bool Click(std::string_view path) override { return Call("button", path, ""); }
    bool Type(std::string_view path, std::string_view text) override {
        // The brackets make a trailing space in the text visible, as in "[Code 42 ]".
        return Call("field", path, "[" + std::string(text) + "]");
    }
    bool Submit(std::string_view path) override { return Call("field", path, "submit"); }
    bool SetSlider(std::string_view path, float value) override {
        return Call("slider", path, std::to_string(value));
    }
    bool PickDropdown(std::string_view path, int index) override {
        // Call comes first so that the attempt is logged even if the index is refused. A known
        // dropdown accepts any index below 3, so picking 3 fails although the path exists.
        return Call("dropdown", path, std::to_string(index)) && index < 3;
    }
    bool SetJoystick(std::string_view path, float x, float y) override {
        // std::to_string writes six decimals, so 0.25 and −1 are logged as "0.250000,-1.000000".
        return Call("joystick", path, std::to_string(x) + "," + std::to_string(y));
    }
    ScriptMoveResult Teleport(std::string_view path, glm::vec3 offset) override {
        return Move("teleport", path,
                    std::to_string(offset.x) + "," + std::to_string(offset.y) + "," +
                        std::to_string(offset.z));
    }
    ScriptMoveResult Face(std::string_view path) override { return Move("face", path, ""); }
    ScriptMoveResult Walk(std::string_view path, float distance) override {
        return Move("walk", path, std::to_string(distance));
    }
    bool hasPlayer = true;

private:
    // The object is looked up before the player is considered. With both missing the answer is
    // NoObject, which the table of error messages below depends on.
    ScriptMoveResult Move(const std::string& kind, std::string_view path, const std::string& args) {
        if (!Call(kind, path, args)) return ScriptMoveResult::NoObject;
        return hasPlayer ? ScriptMoveResult::Done : ScriptMoveResult::NoPlayer;
    }
    // Logs first and looks up second, so a failed call can still be seen in `calls`. Typing and
    // submitting share the kind "field", so one entry in `widgets` allows both.
    bool Call(const std::string& kind, std::string_view path, const std::string& args) {
        calls.push_back(kind + " " + std::string(path) + (args.empty() ? "" : " " + args));
        return widgets.contains(kind + ":" + std::string(path));
    }
};

// A script that does not parse fails the test through EXPECT, since ASSERT cannot be used in a
// function that returns a value; the caller then gets a player with an empty script. The name
// "s.txt" comes back at the front of playback errors.
ScriptPlayer MakePlayer(const std::string& text, double frameTime = 1.0 / 60) {
    InputScriptResult r = InputScript::Parse(text, "s.txt", frameTime);
    EXPECT_TRUE(r.script.has_value()) << r.error;
    return ScriptPlayer(r.script ? *r.script : InputScript{});
}

// Runs `player` for one frame as the engine does: play, then sample.
void Frame(ScriptPlayer& player, int frame, InputState& state, ScriptUiHandler& ui) {
    // A failed ASSERT leaves only this function: the state is not sampled, and the calling test
    // carries on.
    ScriptStatus status = player.Play(frame, state, ui);
    ASSERT_TRUE(status.Ok()) << status.error;
    state.BeginFrame(1.0f / 60);
}

}  // namespace

TEST(ScriptPlayer, InputEventsShowInTheSnapshotOfTheirFrame) {
    ScriptPlayer player = MakePlayer(
        "@0 screen 800 600\n"
        "@1 down W\n"
        "@2 tap Space\n"
        "@2 touch begin 1 700 300\n"
        "@3 touch move 1 720 300\n"
        "@3 mouse 5 -3\n"
        "@4 up W\n"
        "@4 touch end 1\n"
        "@0.08s scroll 1\n"  // 4.8 frames: frame 5
        "@5 pointer 100 200\n");
    InputState s;
    FakeUi ui;

    Frame(player, 0, s, ui);
    EXPECT_EQ(s.ScreenWidth(), 800);
    EXPECT_FALSE(s.GetKey(Key::W));

    Frame(player, 1, s, ui);
    EXPECT_TRUE(s.GetKeyDown(Key::W));

    Frame(player, 2, s, ui);
    EXPECT_TRUE(s.GetKeyDown(Key::Space));
    EXPECT_TRUE(s.GetKey(Key::Space));
    ASSERT_EQ(s.TouchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);

    Frame(player, 3, s, ui);
    EXPECT_TRUE(s.GetKeyUp(Key::Space)) << "a tap lets go on the next frame";
    EXPECT_FALSE(s.GetKey(Key::Space));
    EXPECT_TRUE(s.GetKey(Key::W));
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(s.GetTouch(0).deltaPosition, glm::vec2(20, 0));
    // Mouse movement reaches the axes at a tenth of its size: 5 becomes 0.5 and −3 becomes −0.3.
    // The scroll of 1 on frame 5 likewise reads 0.1.
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse Y"), -0.3f);

    Frame(player, 4, s, ui);
    EXPECT_TRUE(s.GetKeyUp(Key::W));
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
    // The scroll and pointer events of frame 5 are still waiting.
    EXPECT_FALSE(player.Finished());

    Frame(player, 5, s, ui);
    // The touch was reported as Ended on frame 4 and is dropped from the next snapshot.
    EXPECT_EQ(s.TouchCount(), 0);
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_EQ(s.MousePosition(), glm::vec2(100, 200));
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(ui.calls.empty());
}

TEST(ScriptPlayer, GamepadEventsReachTheState) {
    ScriptPlayer player = MakePlayer(
        "@1 pad down West\n@1 pad stick left 0 1\n@2 pad up West\n@2 pad stick right -1 0\n");
    InputState s;
    FakeUi ui;
    Frame(player, 0, s, ui);
    Frame(player, 1, s, ui);
    // The West button is read back as key E, so code that asks for keys also sees the pad.
    EXPECT_TRUE(s.GetKeyDown(Key::E));
    EXPECT_EQ(s.MoveStick(), glm::vec2(0, 1));
    Frame(player, 2, s, ui);
    EXPECT_TRUE(s.GetKeyUp(Key::E));
    EXPECT_EQ(s.LookStick(), glm::vec2(-1, 0));
    EXPECT_EQ(s.MoveStick(), glm::vec2(0, 1));  // a stick stays where it was put
}

TEST(ScriptPlayer, TapReleaseComesBeforeTheNextFramesEvents) {
    ScriptPlayer player = MakePlayer("@1 tap E\n@2 down E\n@4 tap Q");
    // A tap's release counts as a frame of its own: Q goes down on frame 4 and up on frame 5, so
    // the script ends one frame after its last line.
    EXPECT_EQ(player.LastFrame(), 5);
    InputState s;
    FakeUi ui;
    Frame(player, 0, s, ui);
    Frame(player, 1, s, ui);
    Frame(player, 2, s, ui);
    // Frame 2 first plays the release left over from the tap and then the new press, so one
    // snapshot shows both edges with the key held. In the opposite order the release would cancel
    // the press.
    EXPECT_TRUE(s.GetKeyUp(Key::E));
    EXPECT_TRUE(s.GetKeyDown(Key::E));
    EXPECT_TRUE(s.GetKey(Key::E)) << "pressed again after the tap's release";
    Frame(player, 3, s, ui);
    Frame(player, 4, s, ui);
    EXPECT_FALSE(player.Finished()) << "the tap of Q still has to let go";
    Frame(player, 5, s, ui);
    EXPECT_TRUE(s.GetKeyUp(Key::Q));
    EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayer, SkippedFramesArePlayedInOrder) {
    ScriptPlayer player = MakePlayer("@2 tap Space\n@6 down A\n@9 click B");
    InputState s;
    FakeUi ui;
    ui.widgets = {"button:B"};
    // One Play call catches up on everything due up to frame 7: Space goes down on frame 2 and up
    // on frame 3, then A goes down on frame 6. All of it lands in a single snapshot, which is why
    // Space has both edges without being held. The click on frame 9 has to wait.
    Frame(player, 7, s, ui);
    EXPECT_TRUE(s.GetKeyDown(Key::Space));
    EXPECT_TRUE(s.GetKeyUp(Key::Space));
    EXPECT_FALSE(s.GetKey(Key::Space));
    EXPECT_TRUE(s.GetKey(Key::A));
    EXPECT_TRUE(ui.calls.empty());
    Frame(player, 9, s, ui);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"button B"}));
}

TEST(ScriptPlayer, ForwardsWidgetEventsInFileOrder) {
    ScriptPlayer player = MakePlayer(
        "@1 click Canvas/Menu/NewGame\n"
        "@1 type Canvas/Input \"Code 42 \"\n"
        "@2 submit Canvas/Input\n"
        "@2 drag Canvas/Slider 0.5\n"
        "@3 pick Canvas/Dropdown 2\n"
        "@3 joystick Canvas/Joystick 0.25 -1\n"
        "@3 teleport Piers/1 0 1 -2\n"
        "@3 face Piers/2\n"
        "@3 walk Piers/2 3\n");
    InputState s;
    FakeUi ui;
    ui.widgets = {"button:Canvas/Menu/NewGame",
                  "field:Canvas/Input",
                  "slider:Canvas/Slider",
                  "dropdown:Canvas/Dropdown",
                  "joystick:Canvas/Joystick",
                  "teleport:Piers/1",
                  "face:Piers/2",
                  "walk:Piers/2"};
    Frame(player, 0, s, ui);
    EXPECT_TRUE(ui.calls.empty());
    Frame(player, 1, s, ui);
    // Both events of frame 1 arrive in the same Play call.
    EXPECT_EQ(ui.calls.size(), 2u);
    Frame(player, 2, s, ui);
    Frame(player, 3, s, ui);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{
                            "button Canvas/Menu/NewGame",
                            "field Canvas/Input [Code 42 ]",
                            "field Canvas/Input submit",
                            "slider Canvas/Slider 0.500000",
                            "dropdown Canvas/Dropdown 2",
                            "joystick Canvas/Joystick 0.250000,-1.000000",
                            "teleport Piers/1 0.000000,1.000000,-2.000000",
                            "face Piers/2",
                            "walk Piers/2 3.000000",
                        }));
    EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayer, AWidgetThatIsNotThereStopsTheScript) {
    ScriptPlayer player = MakePlayer(
        "@1 down W\n"
        "@2 click Canvas/Start\n"
        "@2 click Canvas/Missing\n"
        "@2 down E\n"
        "@3 up W\n");
    InputState s;
    FakeUi ui;
    ui.widgets = {"button:Canvas/Start"};
    Frame(player, 1, s, ui);
    // Play is called directly because Frame would assert on the failure. The click on Canvas/Start
    // succeeds; the one after it fails, and the 3 in the message is its line in the script.
    ScriptStatus status = player.Play(2, s, ui);
    EXPECT_EQ(status.error, "s.txt:3: no button at 'Canvas/Missing'");
    EXPECT_FALSE(status.Ok());
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"button Canvas/Start", "button Canvas/Missing"}));

    // The failure sticks: a later Play repeats the same error and plays nothing more.
    EXPECT_EQ(player.Play(3, s, ui).error, "s.txt:3: no button at 'Canvas/Missing'");
    s.BeginFrame(1.0f / 60);
    EXPECT_FALSE(s.GetKey(Key::E)) << "nothing after the failed event is played";
    // Its release on frame 3 came after the failure and was never played.
    EXPECT_TRUE(s.GetKey(Key::W));
    // A stopped script does not count as finished, so waiting on Finished alone would never end;
    // the status has to be checked as well.
    EXPECT_FALSE(player.Finished());
}

TEST(ScriptPlayer, EachKindOfWidgetNamesWhatIsMissing) {
    struct Case {
        std::string line, error;
    };
    // A/B is unknown to the fake, so these lines fail at the lookup. D is known as a dropdown and
    // as an object, so its lines get past the lookup and fail on the next condition: option 3 is
    // outside 0..2, or there is no player. Teleport without an offset and walk without a distance
    // still parse, as their errors come from playback.
    const Case cases[] = {
        {"@0 click A/B", "s.txt:1: no button at 'A/B'"},
        {"@0 type A/B text", "s.txt:1: no input field at 'A/B'"},
        {"@0 submit A/B", "s.txt:1: no input field at 'A/B'"},
        {"@0 drag A/B 1", "s.txt:1: no slider at 'A/B'"},
        {"@0 pick A/B 1", "s.txt:1: no dropdown at 'A/B' with option 1"},
        {"@0 pick D 3", "s.txt:1: no dropdown at 'D' with option 3"},
        {"@0 joystick A/B 0 0", "s.txt:1: no joystick at 'A/B'"},
        {"@0 teleport A/B", "s.txt:1: no object at 'A/B'"},
        {"@0 face A/B", "s.txt:1: no object at 'A/B'"},
        {"@0 teleport D", "s.txt:1: no player in the scene to move"},
        {"@0 face D", "s.txt:1: no player in the scene to move"},
        {"@0 walk A/B", "s.txt:1: no object at 'A/B'"},
        {"@0 walk D 2", "s.txt:1: no player in the scene to move"},
    };
    for (const Case& c : cases) {
        ScriptPlayer player = MakePlayer(c.line);
        InputState s;
        FakeUi ui;
        ui.widgets = {"dropdown:D", "teleport:D", "face:D",
                      "walk:D"};  // the dropdown has options 0..2
        // Without this the teleport, face and walk lines for D would succeed.
        ui.hasPlayer = false;
        EXPECT_EQ(player.Play(0, s, ui).error, c.error) << c.line;
    }
}

TEST(ScriptPlayer, EmptyScriptIsFinishedAtOnce) {
    ScriptPlayer player = MakePlayer("# nothing\n");
    // −1 lies before frame 0, so an empty script is finished before Play has been called.
    EXPECT_EQ(player.LastFrame(), -1);
    EXPECT_TRUE(player.Finished());
    InputState s;
    FakeUi ui;
    EXPECT_TRUE(player.Play(0, s, ui).Ok());
}
