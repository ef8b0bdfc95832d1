/*
 * Runs dialogue events through the DialogueEventManager and compares what reaches the log, line by
 * line. Events find the manager through its shared instance, so a test creates one first unless
 * its absence is the point. Character events also depend on the languages asset, which is why
 * those tests set up a temporary asset folder before the manager is asked for a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogueTestSupport.h"
#include "dialogue/DialogueEventManager.h"
#include "dialogue/graph/ConsoleLogEvent.h"
#include "dialogue/graph/DialogueCharacterSO.h"
#include "game/GameTypes.h"
#include "platform/scene/World.h"

using namespace COLLOQUY;
using dialogue_test::LogLines;
using dialogue_test::TempAssets;

namespace {

class DialogueEventsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this registration is repeated within one
    // run and has to bear that.
    DialogueEventsTest() { RegisterGameTypes(); }
    DialogueEventManager& MakeManager(const char* name = "events") {
        return world.CreateObject(name).AddComponent<DialogueEventManager>();
    }
    World world;
    LogLines log;
};

TEST_F(DialogueEventsTest, ConsoleLogEventWritesItsContentAtItsLevel) {
    MakeManager();
    const struct {
        LogType type;
        const char* line;
    } cases[] = {{LogType::Info, "info: door opened"},
                 {LogType::Warning, "warning: door opened"},
                 {LogType::Error, "error: door opened"}};
    for (const auto& c : cases) {
        // The capture is shared by the cases, so it is emptied to compare one line at a time.
        log.lines.clear();
        ConsoleLogEvent event;
        event.logType = c.type;
        event.Content = "door opened";
        event.RunEvent();
        EXPECT_EQ(log.lines, (std::vector<std::string>{c.line}));
    }
}

TEST_F(DialogueEventsTest, UnknownLevelAndMissingManagerWriteNothing) {
    ConsoleLogEvent event;
    event.Content = "lost";
    event.RunEvent();  // no manager in the scene
    DialogueEventManager& manager = MakeManager();
    // The cast makes a level that the manager has no output for; it writes nothing instead of
    // falling back to another level. The plain base event below is silent too.
    manager.ConsoleLogEvent("odd", static_cast<LogType>(3));
    DialogueEventSO().RunEvent();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DialogueEventsTest, EventsReachTheLastManagerCreatedWhileItLives) {
    DialogueEventManager& first = MakeManager("first");
    DialogueEventManager& second = MakeManager("second");
    EXPECT_EQ(DialogueEventManager::Instance().Get(), &second);
    world.Destroy(second.GetObject());
    // Destruction is carried out by the frame, so the instance is checked after it.
    world.Frame(1.0 / 60);
    // The destroyed one is gone; the first is not promoted back.
    EXPECT_FALSE(DialogueEventManager::Instance());
    // The first manager is still alive, which shows that the empty instance is not due to both
    // being gone.
    EXPECT_TRUE(Ref<DialogueEventManager>(first));
}

TEST_F(DialogueEventsTest, CharacterEventWritesAnOpenColourTagAndTheName) {
    TempAssets assets;
    // Polish is selected, so the log must show "Wiera" and not the first entry, "Vera".
    assets.Write(
        "dialogue/Languages.json",
        R"({"type": "LocalizationManager", "lang": ["English", "Polish"], "selectedLang": "Polish"})");
    DialogueEventManager& manager = MakeManager();
    DialogueCharacterSO speaker;
    speaker.characterName = {{LocalizationEnum::English, "Vera"},
                             {LocalizationEnum::Polish, "Wiera"}};
    manager.CharacterEvent(speaker);
    // Channels become two hex digits, rounded: 0.5 × 255 = 127.5 gives 80 and 0.25 × 255 = 63.75
    // gives 40. The first event, with the colour untouched, prints CCCCCCFF.
    speaker.textColor = {1.0f, 0.5f, 0.0f, 0.25f};
    manager.CharacterEvent(speaker);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info: <color=#CCCCCCFF>Wiera",
                                                   "info: <color=#FF800040>Wiera"}));
}

TEST_F(DialogueEventsTest, CharacterEventWithoutLanguagesNamesTheProblemInPlaceOfTheName) {
    TempAssets assets;  // no Languages asset
    MakeManager().CharacterEvent(DialogueCharacterSO());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "info: <color=#CCCCCCFF>Can't find Localization Manager in scene"}));
}

}  // namespace
