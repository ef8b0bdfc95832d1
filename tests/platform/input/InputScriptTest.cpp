/*
 * Checks the text format that plays back input: each line holds a time and an action, and parsing
 * yields a list of events or one error naming file and line. Tables of good and bad scripts cover
 * the grammar, with events turned into text for comparison. Further tests cover how seconds become
 * frame numbers and how a script is loaded from disk. The parser also follows what is held down
 * from line to line, so a line can be wrong only because of those before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScriptDescribe.h"
#include "platform/input/InputScript.h"

namespace {

using Lines = std::vector<std::string>;

struct GoodCase {
    // The script as a whole, with \n between its lines.
    std::string text;
    // One text per event, as "frame:action arguments". Paths and typed text stand in brackets, so
    // spaces at the end and empty text show up in a comparison.
    Lines events;
};

struct BadCase {
    std::string text;
    // The complete message, compared exactly, so changing the wording of an error means changing
    // its rows here.
    std::string error;
};

}  // namespace

TEST(InputScriptParse, GoodScripts) {
    const GoodCase cases[] = {
        {"@12 down W", {"12:down W"}},
        {"@12 down W\n@1.5s up W", {"12:down W", "90:up W"}},
        {"@0s down LeftShift", {"0:down LeftShift"}},
        {"@20 tap Space", {"20:tap Space"}},
        {"@5 tap Mouse0\n@6 down Mouse0", {"5:tap Mouse0", "6:down Mouse0"}},
        {"@30 touch begin 1 800 300\n@31 touch move 1 820.5 300\n@32 touch end 1",
         {"30:touch begin 1 800 300", "31:touch move 1 820.5 300", "32:touch end 1"}},
        {"@3 touch begin 0 1 2\n@3 touch cancel 0\n@3 touch begin 0 5 5",
         {"3:touch begin 0 1 2", "3:touch cancel 0", "3:touch begin 0 5 5"}},
        {"@40 pointer 100 200\n@40 mouse 5 -3\n@41 scroll -1\n@80 screen 1280 720",
         {"40:pointer 100 200", "40:mouse 5 -3", "41:scroll -1", "80:screen 1280 720"}},
        {"@50 click Canvas/Menu/NewGame", {"50:click [Canvas/Menu/NewGame]"}},
        {"@1 click \"Canvas/Pause Panel/Resume\"", {"1:click [Canvas/Pause Panel/Resume]"}},
        {"@55 type Canvas/Input code", {"55:type [Canvas/Input] [code]"}},
        {"@55 type Canvas/Input \"some text \"", {"55:type [Canvas/Input] [some text ]"}},
        {"@55 type Canvas/Input \"\"", {"55:type [Canvas/Input] []"}},
        {"@55 type In \"say \\\"hi\\\" \\\\ #not a comment\"",
         {"55:type [In] [say \"hi\" \\ #not a comment]"}},
        {"@55 type Canvas/Input \"Привет\"", {"55:type [Canvas/Input] [Привет]"}},
        {"@56 submit Canvas/Input", {"56:submit [Canvas/Input]"}},
        {"@60 drag Canvas/Slider 0.5\n@61 pick Canvas/Dropdown 2",
         {"60:drag [Canvas/Slider] 0.5", "61:pick [Canvas/Dropdown] 2"}},
        {"@70 joystick Canvas/Joystick 0.2 -1", {"70:joystick [Canvas/Joystick] 0.2 -1"}},
        {"@80 teleport Piers/1\n@80 teleport \"Old Mill/Door\" -1.5 1 2\n@81 face 12",
         {"80:teleport [Piers/1] 0 0 0", "80:teleport [Old Mill/Door] -1.5 1 2", "81:face [12]"}},
        {"@90 walk 12\n@91 walk Piers/2 4.5", {"90:walk [12] 1.5", "91:walk [Piers/2] 4.5"}},
        {"@1 pad down South\n@2 pad stick left 0.5 -1\n@3 pad up South\n@3 pad stick right 0 1",
         {"1:pad down South", "2:pad stick left 0.5 -1", "3:pad up South",
          "3:pad stick right 0 1"}},
        {"# a comment\n\n   \n@1 down E  # skip the line\n\t@2\tup\tE\n#@3 down E",
         {"1:down E", "2:up E"}},
        {"@1 down E\r\n@2 up E\r\n", {"1:down E", "2:up E"}},
        {"@1 down E#no space needed", {"1:down E"}},
        {"@2 down A\n@2 down D\n@2 up A", {"2:down A", "2:down D", "2:up A"}},
        {"", {}},
    };
    for (const GoodCase& c : cases) {
        // The text is handed over directly; "s.txt" serves as the name to report.
        InputScriptResult r = InputScript::Parse(c.text, "s.txt");
        // Must stop the test on failure, since the lines below dereference the script.
        ASSERT_TRUE(r.script.has_value()) << c.text << "\n" << r.error;
        EXPECT_EQ(r.error, "");
        // Comparing the whole list also fixes the order: events of one frame stay in the order of
        // their lines, which matters for a touch cancelled and begun again in the same frame.
        EXPECT_EQ(Describe(r.script->Events()), c.events) << c.text;
        EXPECT_EQ(r.script->FileName(), "s.txt");
    }
}

TEST(InputScriptParse, EventsKnowTheirLine) {
    InputScriptResult r = InputScript::Parse("# intro\n\n@1 down W\n@2s up W\n", "s.txt");
    ASSERT_TRUE(r.script.has_value()) << r.error;
    ASSERT_EQ(r.script->Events().size(), 2u);
    EXPECT_EQ(r.script->Events()[0].line, 3);
    EXPECT_FALSE(r.script->Events()[0].seconds.has_value());
    EXPECT_EQ(r.script->Events()[1].line, 4);
    // The seconds as written are kept beside the frame; an event given by frame number has none,
    // which is how the two kinds are told apart.
    EXPECT_EQ(r.script->Events()[1].seconds, 2.0);
}

TEST(InputScriptParse, MalformedScripts) {
    // Shared by the rows with a missing, surplus or unknown touch word: whichever part is wrong,
    // the message lists all four forms.
    const std::string usageTouch =
        "usage: touch begin ID X Y | touch move ID X Y | touch end ID | touch cancel ID";
    // Rows go from bad times through unknown names and wrong argument counts to errors of state.
    // Keys, fingers and pad buttons must be down before they go up, and up before they go down. A
    // tap holds its key for its own frame only: a down in that frame finds it already down, an up
    // in the next finds it released. Order is checked on frames, so @1s counts as 60 and may not
    // follow @100. The row with \0 needs its explicit length, or the string would end before the
    // W; control bytes come out escaped in messages.
    const BadCase cases[] = {
        {"down W", "s.txt:1: expected '@' and a frame or a time at the start of the line"},
        {"\"@1\" down W", "s.txt:1: expected '@' and a frame or a time at the start of the line"},
        {"@ down W", "s.txt:1: bad time '@' (write @FRAME or @SECONDSs)"},
        {"@-1 down W", "s.txt:1: bad time '@-1' (write @FRAME or @SECONDSs)"},
        {"@1.5 down W", "s.txt:1: bad time '@1.5' (write @FRAME or @SECONDSs)"},
        {"@1.s down W", "s.txt:1: bad time '@1.s' (write @FRAME or @SECONDSs)"},
        {"@.5s down W", "s.txt:1: bad time '@.5s' (write @FRAME or @SECONDSs)"},
        {"@1e2s down W", "s.txt:1: bad time '@1e2s' (write @FRAME or @SECONDSs)"},
        {"@s down W", "s.txt:1: bad time '@s' (write @FRAME or @SECONDSs)"},
        {"@12x down W", "s.txt:1: bad time '@12x' (write @FRAME or @SECONDSs)"},
        {"@99999999999 down W", "s.txt:1: bad time '@99999999999' (write @FRAME or @SECONDSs)"},
        {"@99999999999s down W", "s.txt:1: time '@99999999999s' is too far away"},
        {"@12", "s.txt:1: missing action after '@12'"},
        {"@12 jump", "s.txt:1: unknown action 'jump'"},
        {"@12 Down W", "s.txt:1: unknown action 'Down'"},
        {"@12 down", "s.txt:1: usage: down KEY"},
        {"@12 down W A", "s.txt:1: usage: down KEY"},
        {"@12 tap", "s.txt:1: usage: tap KEY"},
        {"@12 down w", "s.txt:1: unknown key 'w'"},
        {std::string("@12 down W\x1b[2JX", 15), "s.txt:1: unknown key 'W\\x1b[2JX'"},
        {std::string("@12 down \0W", 11), "s.txt:1: unknown key '\\x00W'"},
        {"@12 up Shift", "s.txt:1: unknown key 'Shift'"},
        {"@1 up W", "s.txt:1: key W is not down"},
        {"@1 down W\n@2 down W", "s.txt:2: key W is already down"},
        {"@1 tap W\n@1 down W", "s.txt:2: key W is already down"},
        {"@1 tap W\n@2 up W", "s.txt:2: key W is not down"},
        {"@5 down W\n@4 up W", "s.txt:2: out of order: @4 comes before frame 5"},
        {"@100 down W\n@1s up W", "s.txt:2: out of order: @1s (frame 60) comes before frame 100"},
        {"@1 touch move 1 5 5", "s.txt:1: finger 1 is not down"},
        {"@1 touch begin 1 5 5\n@2 touch begin 1 6 6", "s.txt:2: finger 1 is already down"},
        {"@1 touch begin 1 5 5\n@2 touch end 1\n@3 touch cancel 1",
         "s.txt:3: finger 1 is not down"},
        {"@1 touch begin -1 5 5", "s.txt:1: expected a whole number of 0 or more, got '-1'"},
        {"@1 touch begin 1.0 5 5", "s.txt:1: expected a whole number of 0 or more, got '1.0'"},
        {"@1 touch begin 1 5", "s.txt:1: " + usageTouch},
        {"@1 touch press 1", "s.txt:1: " + usageTouch},
        {"@1 touch", "s.txt:1: " + usageTouch},
        {"@1 touch begin 1 5 5\n@2 touch end 1 2", "s.txt:2: " + usageTouch},
        {"@1 pointer 10 x", "s.txt:1: expected a number, got 'x'"},
        {"@1 pointer 10 nan", "s.txt:1: expected a number, got 'nan'"},
        {"@1 pointer 10 inf", "s.txt:1: expected a number, got 'inf'"},
        {"@1 pointer 10 +5", "s.txt:1: expected a number, got '+5'"},
        {"@1 pointer 10", "s.txt:1: usage: pointer X Y"},
        {"@1 mouse 1", "s.txt:1: usage: mouse DX DY"},
        {"@1 scroll", "s.txt:1: usage: scroll AMOUNT"},
        {"@1 scroll 1 2", "s.txt:1: usage: scroll AMOUNT"},
        {"@1 screen 0 600", "s.txt:1: expected a whole number of 1 or more, got '0'"},
        {"@1 screen 800.5 600", "s.txt:1: expected a whole number of 1 or more, got '800.5'"},
        {"@1 screen 800", "s.txt:1: usage: screen WIDTH HEIGHT"},
        {"@1 click", "s.txt:1: usage: click PATH"},
        {"@1 click A B", "s.txt:1: usage: click PATH"},
        {"@1 click /Canvas", "s.txt:1: bad object path '/Canvas'"},
        {"@1 click Canvas/", "s.txt:1: bad object path 'Canvas/'"},
        {"@1 submit Canvas//Input", "s.txt:1: bad object path 'Canvas//Input'"},
        {"@1 click \"\"", "s.txt:1: bad object path ''"},
        {"@1 type Canvas/Input", "s.txt:1: usage: type PATH TEXT"},
        {"@1 type Canvas/Input some text", "s.txt:1: usage: type PATH TEXT"},
        {"@1 drag S high", "s.txt:1: expected a number, got 'high'"},
        {"@1 drag S", "s.txt:1: usage: drag PATH VALUE"},
        {"@1 pick D -1", "s.txt:1: expected a whole number of 0 or more, got '-1'"},
        {"@1 pick D", "s.txt:1: usage: pick PATH INDEX"},
        {"@1 pad down A", "s.txt:1: unknown gamepad button 'A'"},
        {"@1 pad press South",
         "s.txt:1: usage: pad down BUTTON | pad up BUTTON | pad stick left|right X Y"},
        {"@1 pad stick middle 0 0", "s.txt:1: unknown stick 'middle'"},
        {"@1 pad stick left 0 2", "s.txt:1: stick value '2' is outside -1..1"},
        {"@1 pad stick left 0",
         "s.txt:1: usage: pad down BUTTON | pad up BUTTON | pad stick left|right X Y"},
        {"@1 pad up Start", "s.txt:1: gamepad button Start is not down"},
        {"@1 pad down Start\n@2 pad down Start", "s.txt:2: gamepad button Start is already down"},
        {"@1 joystick J 1.5 0", "s.txt:1: joystick value '1.5' is outside -1..1"},
        {"@1 joystick J 0 -1.01", "s.txt:1: joystick value '-1.01' is outside -1..1"},
        {"@1 joystick J 0", "s.txt:1: usage: joystick PATH X Y"},
        {"@1 teleport", "s.txt:1: usage: teleport PATH [DX DY DZ]"},
        {"@1 teleport A 1 2", "s.txt:1: usage: teleport PATH [DX DY DZ]"},
        {"@1 teleport A 1", "s.txt:1: usage: teleport PATH [DX DY DZ]"},
        {"@1 teleport A 1 2 3 4", "s.txt:1: usage: teleport PATH [DX DY DZ]"},
        {"@1 teleport A 1 up 3", "s.txt:1: expected a number, got 'up'"},
        {"@1 teleport A/ 1 2 3", "s.txt:1: bad object path 'A/'"},
        {"@1 face", "s.txt:1: usage: face PATH"},
        {"@1 face A B", "s.txt:1: usage: face PATH"},
        {"@1 face //", "s.txt:1: bad object path '//'"},
        {"@1 walk", "s.txt:1: usage: walk PATH [DISTANCE]"},
        {"@1 walk A 1 2", "s.txt:1: usage: walk PATH [DISTANCE]"},
        {"@1 walk A near", "s.txt:1: expected a number, got 'near'"},
        {"@1 walk A 0", "s.txt:1: walk distance '0' is not above 0"},
        {"@1 type In \"abc", "s.txt:1: unterminated quote"},
        {"@1 type In \"abc\\\"", "s.txt:1: unterminated quote"},
        {"@1 type In \"a\\nb\"", "s.txt:1: unknown escape '\\n'"},
        {"@1 type In \"a\"b", "s.txt:1: expected a space after a quoted word"},
        {"@1 type In a\"b\"", "s.txt:1: stray quote after 'a'"},
        {"# header\n\n@1 down W\n@2 up Q", "s.txt:4: key Q is not down"},
        {"@1 down W\n@2 up W\n@x", "s.txt:3: bad time '@x' (write @FRAME or @SECONDSs)"},
    };
    for (const BadCase& c : cases) {
        InputScriptResult r = InputScript::Parse(c.text, "s.txt");
        // A failed parse gives no script at all, not even the events of the good lines before the
        // error.
        EXPECT_FALSE(r.script.has_value()) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

TEST(InputScriptTime, SecondsFallOnTheFirstFrameStartingAtOrAfterThem) {
    struct Case {
        double seconds, frameTime;
        int frame;
    };
    // Dividing seconds by frame time and rounding up gives the frame: 0.51 / 0.02 = 25.5 becomes
    // 26, while 0.5 / 0.02 = 25 stays. The rows 0.3 and 0.7 at 0.1 guard against rounding down,
    // since in doubles both quotients land just below 3 and 7.
    const Case cases[] = {
        {0.0, 1.0 / 60, 0},  {1.5, 1.0 / 60, 90}, {1.0 / 60, 1.0 / 60, 1},
        {0.01, 1.0 / 60, 1}, {0.5, 0.02, 25},     {0.51, 0.02, 26},
        {0.3, 0.1, 3},       {0.7, 0.1, 7},       {10.0, 1.0 / 30, 300},
    };
    for (const Case& c : cases) {
        ScriptEvent e;
        // Having seconds set is what makes FrameOf compute the frame from the frame time.
        e.seconds = c.seconds;
        EXPECT_EQ(FrameOf(e, c.frameTime), c.frame) << c.seconds << " s at " << c.frameTime;
    }
    ScriptEvent atFrame;
    // No seconds here, so the frame time of 0.5 plays no part.
    atFrame.frame = 7;
    EXPECT_EQ(FrameOf(atFrame, 0.5), 7) << "a frame number stays what it is";
}

TEST(InputScriptTime, ParseResolvesTimesWithTheGivenFrameTime) {
    // At 0.02 s a frame, 1 s is frame 50 and 1.5 s is frame 75, so @60 fits between them. Times in
    // seconds and in frames can therefore be in order at one rate and out of order at another.
    InputScriptResult r = InputScript::Parse("@1s down W\n@60 up W\n@1.5s tap E", "s.txt", 0.02);
    ASSERT_TRUE(r.script.has_value()) << r.error;
    EXPECT_EQ(Describe(r.script->Events()), (Lines{"50:down W", "60:up W", "75:tap E"}));

    // At 60 frames per second the same lines are out of order.
    EXPECT_EQ(InputScript::Parse("@1s down W\n@59 up W", "s.txt").error,
              "s.txt:2: out of order: @59 comes before frame 60");
    // A frame time of zero would leave nothing to divide by. The fault lies in the argument and
    // not in the script, so the message has no line number.
    EXPECT_EQ(InputScript::Parse("@1 down W", "s.txt", 0.0).error,
              "s.txt: frame time must be positive");
}

TEST(InputScriptLoad, ReadsAFileAndNamesItInErrors) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "isle_input_script_test";
    // Also succeeds when the folder is left over from a run that stopped early.
    std::filesystem::create_directories(dir);
    std::string good = (dir / "good.txt").string();
    std::string bad = (dir / "bad.txt").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(good) << "# walk\n@1 down W\n@2 up W\n";
    std::ofstream(bad) << "@1 down W\n@2 down W\n";

    InputScriptResult r = InputScript::Load(good);
    ASSERT_TRUE(r.script.has_value()) << r.error;
    // Load takes the path as the script's name, and the same path then begins each error message.
    EXPECT_EQ(r.script->FileName(), good);
    EXPECT_EQ(Describe(r.script->Events()), (Lines{"1:down W", "2:up W"}));

    // Past the reading, a loaded file meets the same checks as parsed text, here a second press of
    // a held key.
    EXPECT_EQ(InputScript::Load(bad).error, bad + ":2: key W is already down");
    std::string missing = (dir / "missing.txt").string();
    // Nothing was parsed, so only the path and the reason appear, without a line.
    EXPECT_EQ(InputScript::Load(missing).error, missing + ": cannot be read");
    // A huge file is refused before it is read.
    std::string huge = (dir / "huge.txt").string();
    std::ofstream{huge}.close();
    // 16 << 20 is 16777216 bytes, so this is a single byte over the limit. Resizing stretches the
    // empty file without the test having to write 16 MiB, but the file must exist first, hence the
    // line before.
    std::filesystem::resize_file(huge, (16u << 20) + 1);
    EXPECT_EQ(InputScript::Load(huge).error, huge + ": is larger than the limit of 16 MiB");
    // Runs only if no ASSERT above ended the test; leftover files do no harm, as the next run
    // writes them anew.
    std::filesystem::remove_all(dir);
}
