#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "dialogue/DialogueManager.h"
#include "dialogue/DialogueUIManager.h"
#include "dialogue/graph/LocalizationManager.h"
#include "dialogue/samples/DemoPlayer.h"
#include "game/GameTypes.h"
#include "game/dialogue/DialogueTestSupport.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runner.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetScriptHandler.h"

using namespace COLLOQUY;

namespace {

constexpr double kFrame = 1.0 / 60;

// Walk into the fisherman's area, skip two lines with E, wait for the answers, pick the first.
constexpr const char* kScript = R"(
@0    down W
@1s   up W
@2s   tap E
@3s   tap E
@4.5s click Screen/Dialogue/Answers/Answer
)";

// The demo scene played as `isle --headless` plays it, frame by frame, so that the test can look
// at the screen between frames.
class DialogueDemoScene : public ::testing::Test {
protected:
    DialogueDemoScene() : store(PrefsStore::OpenInMemory()) {
        Assets::SetRoot(std::filesystem::path(ISLE_SOURCE_DIR) / "assets");
        BindPrefs(store.get());
        Input::SetCurrent(&input);
        RegisterGameTypes();
        InstallEngineSubsystems(world);
        auto parsed = InputScript::Parse(kScript, "demo.txt", kFrame);
        EXPECT_TRUE(parsed.script) << parsed.error;
        player.emplace(std::move(*parsed.script));
    }
    ~DialogueDemoScene() override {
        Input::SetCurrent(nullptr);
        BindPrefs(nullptr);
    }
    // Plays up to (not including) the frame that starts at `seconds`.
    void PlayUntil(double seconds) {
        const int until = static_cast<int>(std::lround(seconds / kFrame));
        for (; frame < until; ++frame) {
            const ScriptStatus status = player->Play(frame, input, widgets);
            ASSERT_TRUE(status.Ok()) << status.error;
            input.BeginFrame(static_cast<float>(kFrame));
            if (UiSystem* ui = world.GetSubsystem<UiSystem>()) ui->ProcessInput();
            world.Frame(kFrame);
        }
    }
    std::string Shown() const { return DialogueUIManager::Instance()->textBox->PlainText(); }
    bool ScreenShown() const { return DialogueUIManager::Instance()->dialogueCanvas->ActiveSelf(); }

    std::unique_ptr<PrefsStore> store;
    InputState input;
    World world;
    WidgetScriptHandler widgets;
    std::optional<ScriptPlayer> player;
    int frame = 0;
};

TEST_F(DialogueDemoScene, WalkIntoTheAreaSkipWithEAndPickAnAnswer) {
    ASSERT_TRUE(world.Scenes().LoadSceneNow("DialogueDemo"));
    LocalizationManager::FindLanguages()->selectedLang = SystemLanguage::English;
    PlayUntil(0.2);
    EXPECT_FALSE(ScreenShown());

    PlayUntil(1.9);
    ASSERT_TRUE(ScreenShown()) << "the walk reached the fisherman's area";
    EXPECT_EQ(Shown(), "Fisherman: Not a single bite all day.");
    EXPECT_FALSE(world.Find("Player")->GetComponent<DemoPlayer>()->Interactable);

    PlayUntil(2.5);  // E at 2 s
    EXPECT_EQ(Shown(), "You: Maybe the fish are asleep.");
    PlayUntil(2.95);
    EXPECT_EQ(Shown(), "You: Maybe the fish are asleep.") << "a line of Duration 0 holds";

    PlayUntil(3.5);  // E at 3 s: the choice's line, its answers a second later
    EXPECT_EQ(Shown(), "Fisherman: Do you want to try your luck?");
    EXPECT_EQ(world.Find("Screen/Dialogue/Answers/Answer"), nullptr);
    PlayUntil(4.4);
    const SceneObject* first = world.Find("Screen/Dialogue/Answers/Answer");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FindChild("Text")->GetComponent<Text>()->GetText(), "Yes, give me the rod.");

    PlayUntil(4.6);  // the click at 4.5 s
    EXPECT_EQ(Shown(), "Fisherman: Here. Cast it past the rocks.");
    PlayUntil(7.0);  // two seconds later the End node closes the screen
    EXPECT_FALSE(ScreenShown());
    EXPECT_TRUE(world.Find("Player")->GetComponent<DemoPlayer>()->Interactable);
}

TEST_F(DialogueDemoScene, PlaysHeadlessFromTheCommandLineRunner) {
    dialogue_test::TempAssets scratch;  // only for a place to write the script and the trace
    const auto script = scratch.Write("demo.txt", kScript);
    const auto trace = scratch.Path("trace.txt");
    Assets::SetRoot(std::filesystem::path(ISLE_SOURCE_DIR) / "assets");
    RunOptions options;
    options.headless = true;
    options.scene = "DialogueDemo";
    options.scriptFile = script.string();
    options.frames = 480;
    options.traceFile = trace.string();
    options.dataDir = scratch.Path("data").string();
    dialogue_test::LogLines quiet;
    const int code = Runner::RunHeadless(options, [](World& w) {
        RegisterGameTypes();
        InstallEngineSubsystems(w);
    });
    EXPECT_EQ(code, 0);
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    // The trace carries the speaker events wired to the area and to the end of the dialogue
    // (0.7 × 255 is 178.5, which goes to 178, B2).
    EXPECT_NE(text.str().find("log.info <color=#66B2FFFF>Fisherman"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("log.info <color=#8CCCFFFF>You"), std::string::npos) << text.str();
}

}  // namespace
