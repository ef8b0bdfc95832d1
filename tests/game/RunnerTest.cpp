/*
 * Plays scripted headless runs of the game through Runner and judges them by what they leave
 * behind: the exit code, the trace file and the captured log. A run returns 0 when it finishes, 1
 * when its trace cannot be written and 2 when its scene or script cannot be used. A typical test
 * writes a script into the fixture's folder, points Options at it and runs. The last test needs
 * none of this and feeds argument lists straight to ParseCommandLine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runner.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Reads in binary so that traces are compared byte for byte. A file that cannot be opened gives an
// empty string, not an error, so a test should also look for some text it expects.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a fresh folder and keeps expected errors off the terminal. The stderr switch is
// static and outlives the test, so TearDown has to turn it on again for the rest of the program.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("isle-runner");
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::SetStderrEnabled(true);
        std::filesystem::remove_all(dir);
    }
    int Run(const RunOptions& o) {
        return Runner::RunHeadless(o, [](World& w) { SetUpGame(w); });
    }
    // The name goes into both the data folder and the trace file, so two runs in one test share
    // neither saved data nor output. For "a" these are data-a and a.trace.
    RunOptions Options(const std::string& name) {
        RunOptions o;
        o.headless = true;
        o.scene = "Sample";
        o.frames = 200;
        o.dataDir = (dir / ("data-" + name)).string();
        o.traceFile = (dir / (name + ".trace")).string();
        return o;
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(RunnerTest, SameSceneScriptAndSeedGiveTheSameTrace) {
    std::ofstream(dir / "walk.txt") << "@5 down W\n@40 up W\n@60 tap Space\n";
    RunOptions a = Options("a"), b = Options("b"), c = Options("c");
    a.scriptFile = b.scriptFile = c.scriptFile = (dir / "walk.txt").string();
    c.seed = 99;
    ASSERT_EQ(Run(a), 0);
    ASSERT_EQ(Run(b), 0);
    ASSERT_EQ(Run(c), 0);
    const std::string ta = ReadAll(a.traceFile);
    // Proves the trace has real content before the comparison, since two empty traces would be
    // equal too.
    EXPECT_NE(ta.find("flash 3"), std::string::npos);
    EXPECT_EQ(ta, ReadAll(b.traceFile));
    EXPECT_NE(ta, ReadAll(c.traceFile));  // the brightness draws follow the seed
}

TEST_F(RunnerTest, BadContentAndBadScriptsExitWithTwo) {
    RunOptions missing = Options("missing");
    missing.scene = "NoSuchScene";
    EXPECT_EQ(Run(missing), 2);

    // The second event lies at frame 3, before the first at 5, and a script must be in frame
    // order.
    std::ofstream(dir / "bad.txt") << "@5 down W\n@3 up W\n";
    RunOptions bad = Options("bad");
    bad.scriptFile = (dir / "bad.txt").string();
    EXPECT_EQ(Run(bad), 2);

    std::ofstream(dir / "click.txt") << "@2 click Canvas/Nothing\n";
    RunOptions click = Options("click");
    click.scriptFile = (dir / "click.txt").string();
    EXPECT_EQ(Run(click), 2);
}

TEST_F(RunnerTest, ATraceThatCannotBeWrittenAndAScriptThatIsAFolderStopTheRun) {
    LogCapture log;
    RunOptions full = Options("full");
    // On Linux this device opens for writing but fails each write as if the disk were full, so the
    // error appears only once trace data is written out.
    full.traceFile = "/dev/full";
    EXPECT_EQ(Run(full), 1);
    EXPECT_NE(log.Text(LogLevel::Error).find("cannot write the trace to /dev/full"),
              std::string::npos)
        << log.Text(LogLevel::Error);

    RunOptions folder = Options("folder");
    folder.scriptFile = dir.string();
    EXPECT_EQ(Run(folder), 2);
    EXPECT_NE(log.Text(LogLevel::Error).find("is a folder, not a script file"), std::string::npos);

    RunOptions nope = Options("nope");
    nope.scene = "Nope";
    EXPECT_EQ(Run(nope), 2);
    EXPECT_NE(log.Text(LogLevel::Error).find("no scene named 'Nope' (the scenes are "),
              std::string::npos);
    EXPECT_NE(log.Text(LogLevel::Error).find("Island, Menu"), std::string::npos);
}

TEST_F(RunnerTest, DialogueLinesAndAnswersAreInTheTrace) {
    std::ofstream(dir / "talk.txt") << "@0 down W\n@1s up W\n@2s tap E\n@3s tap E\n"
                                       "@4.5s click Screen/Dialogue/Answers/Answer\n";
    RunOptions o = Options("talk");
    o.scene = "DialogueDemo";
    o.frames = -1;
    o.scriptFile = (dir / "talk.txt").string();
    ASSERT_EQ(Run(o), 0);
    const std::string trace = ReadAll(o.traceFile);
    const size_t first = trace.find(" dialogue line Fisherman: Not a single bite all day.\n");
    const size_t answers = trace.find(" dialogue answers Yes, give me the rod. | Let me think.\n");
    const size_t picked = trace.find(" dialogue line Fisherman: Here. Cast it past the rocks.\n");
    // npos is the largest size_t, so a missing text would pass as the right-hand side of a
    // less-than. That is why first and picked are checked by themselves; a missing answers line
    // already fails the second comparison.
    ASSERT_NE(first, std::string::npos) << trace;
    EXPECT_LT(first, answers);
    EXPECT_LT(answers, picked);
    EXPECT_NE(picked, std::string::npos) << trace;
    EXPECT_NE(trace.find(" sound audio/voice-fisherman.wav from Dialogue\n"),
              std::string::npos);  // the voice
}

TEST(CommandLine, ParsesOptionsAndRejectsBadOnes) {
    auto ok = ParseCommandLine({"--headless", "--scene", "Island", "--frames", "30", "--seed", "7",
                                "--frame-time", "0.02", "--trace", "t.txt", "--data-dir", "d"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.scene, "Island");
    EXPECT_EQ(ok.options.frames, 30);
    EXPECT_EQ(ok.options.seed, 7u);
    EXPECT_DOUBLE_EQ(ok.options.frameTime, 0.02);
    EXPECT_EQ(ok.options.windowMode, WindowMode::Remembered);
    auto window = ParseCommandLine({"--fullscreen", "--size", "720x1560"});
    ASSERT_EQ(window.error, "");
    EXPECT_EQ(window.options.windowMode, WindowMode::Fullscreen);
    EXPECT_EQ(window.options.windowWidth, 720);
    EXPECT_EQ(window.options.windowHeight, 1560);
    EXPECT_EQ(ParseCommandLine({"--windowed"}).options.windowMode, WindowMode::Windowed);
    // The -5 is a value for prefs and keeps its place in rest, while --data-dir after it is still
    // read as an option.
    auto prefs = ParseCommandLine({"prefs", "set", "x", "float", "-5", "--data-dir", "d"});
    EXPECT_EQ(prefs.kind, ParsedCommandLine::Kind::Prefs);
    EXPECT_EQ(prefs.rest, (std::vector<std::string>{"set", "x", "float", "-5"}));
    EXPECT_EQ(prefs.options.dataDir, "d");
    EXPECT_TRUE(ParseCommandLine({"help"}).options.help);
    auto play = ParseCommandLine({"play", "--assets", "fixtures", "--frames", "3"});
    EXPECT_EQ(play.error, "");
    EXPECT_EQ(play.kind, ParsedCommandLine::Kind::Play);
    EXPECT_EQ(play.options.assetsDir, "fixtures");
    EXPECT_EQ(ParseCommandLine({"check", "--assets", "fixtures", "a.json"}).rest,
              (std::vector<std::string>{"a.json"}));
    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    // Zero is refused both as a frame time and as a width, and 1280x720x2 shows that text after a
    // valid size is not ignored.
    for (const Bad& b :
         {Bad{{"--frames"}, "--frames needs a value"},
          Bad{{"--frames", "x"}, "--frames takes a whole number from 0 to 100000000"},
          Bad{{"--frames", "-1"}, "--frames takes a whole number from 0 to 100000000"},
          Bad{{"--seed", "1.5"}, "--seed takes a whole number of at least 0"},
          Bad{{"--frame-time", "0"}, "--frame-time takes seconds above 0 and at most 1"},
          Bad{{"--size", "1280"}, "--size takes WIDTHxHEIGHT, each a whole number from 1 to 16384"},
          Bad{{"--size", "0x720"},
              "--size takes WIDTHxHEIGHT, each a whole number from 1 to 16384"},
          Bad{{"--size", "1280x720x2"},
              "--size takes WIDTHxHEIGHT, each a whole number from 1 to 16384"},
          Bad{{"--fly"}, "unknown option '--fly'"}}) {
        EXPECT_EQ(ParseCommandLine(b.args).error, b.error);
    }
}
