#include "game/flow/FlowFixture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "story/MushroomCollector.h"

// The story's devices as the island places them: walked into, they run their dialogues and games.
class IslandStory : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Island");
        Frame();
    }
    void Place(glm::vec3 p) {
        Obj("Player").GetTransform().SetPosition(p);
        Run(0.2);
    }
};

TEST_F(IslandStory, TheTrollTalksOnTheDialogueScreenAndTheArenaCountsDown) {
    Place(Obj("EnemyTroll").GetTransform().Position() + glm::vec3(0, 1, -3));
    EXPECT_TRUE(Logged("DialogueSwitch: dialogue 0"));
    EXPECT_TRUE(Obj("Screen/Dialogue").ActiveSelf());
    EXPECT_NE(Get<Text>("Screen/Dialogue/Line").GetText().find("twenty mushrooms"),
              std::string::npos);

    Place(Obj("MushroomArena").GetTransform().Position());
    EXPECT_TRUE(Logged("MushroomGame: the arena game starts"));
    EXPECT_EQ(Get<Text>("StoryCanvas/ArenaTimer").GetText(), "01:05");
}

TEST_F(IslandStory, TheCodeLockStopsTheGameAndOpensForTheCode) {
    Place(Obj("CodeLock").GetTransform().Position());
    EXPECT_TRUE(Obj("StoryCanvas/LockPanel").ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0);
    Get<InputField>("StoryCanvas/LockPanel/Code").SetText("quiltmaze");
    Get<Button>("StoryCanvas/LockPanel/Enter").Press();
    EXPECT_FALSE(world.Find("CodeLock"));
    EXPECT_EQ(store->GetString("Password"), "quiltmaze");
    EXPECT_EQ(Time::TimeScale(), 0);  // until the panel is closed
    Get<Button>("StoryCanvas/LockPanel/Close").Press();
    EXPECT_FALSE(world.Find("StoryCanvas/LockPanel"));
    EXPECT_EQ(Time::TimeScale(), 1);
}
