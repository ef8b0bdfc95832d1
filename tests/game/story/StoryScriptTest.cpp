/*
 * Plays story scenes from named scripts and judges each run by the text it leaves behind. A test
 * calls Play first, then checks that trace lines come in the expected order, and where timing
 * matters it subtracts the frame numbers of two lines. Some tests also read the saved store after
 * the run, or fill it beforehand to set the starting state. Runs within one test share that store,
 * so those that need a fresh one delete the data folder first.
 */
#include <string>
#include <vector>

#include "support/ScriptedRun.h"

namespace {

// The story grounds played headless from their scripts in tests/playthrough, checked on the
// trace and on the store.
class StoryScript : public ScriptedRunTest {
protected:
    StoryScript() : ScriptedRunTest("isle-story") {}
    // The frame is the number a trace line begins with: stoi stops at the first character that is
    // not a digit. Text that is not found gives -1, so a gap between two frames means something
    // only when both texts are in the trace.
    int FrameOf(const std::string& text) const {
        const int i = Find(text);
        return i < 0 ? -1 : std::stoi(lines[static_cast<size_t>(i)]);
    }
};

}  // namespace

TEST_F(StoryScript, TheArenaCountsDownBringsTheFirstBossWhoseMushroomWakesTheSecond) {
    Play("StoryArena", "story-arena");
    ExpectInOrder({"MushroomGame: the arena game starts", "MushroomGame: time is up",
                   "MushroomGame: the boss fight starts", "Boss took 20, health 0", "Boss died",
                   "GRIM", "ShaiBoss "});
    // Ten seconds of countdown at 60 frames a second, then eight to the boss.
    EXPECT_NEAR(FrameOf("time is up") - FrameOf("the arena game starts"), 600, 2);
    EXPECT_EQ(FrameOf("the boss fight starts") - FrameOf("time is up"), 480);
    // Half a second at 60 frames a second between the last hit and the death.
    EXPECT_EQ(FrameOf("Boss died") - FrameOf("Boss took 20, health 0"), 30);
}

TEST_F(StoryScript, TheBeastTalksChasesJumpsAwayTalksAgainAndLeavesNoPiers) {
    Play("StoryBeast", "story-beast");
    ExpectInOrder({"BeastBehaviour: dialogue 0", "BeastBehaviour: the beast attacks",
                   "prefs SetString Pier1 true", "prefs SetString Pier2 true",
                   "BeastBehaviour: the beast jumps to the far shore",
                   "prefs SetString Pier1 false", "BoatSwitch: the player boards the boat",
                   "BeastBehaviour: dialogue 1", "prefs SetString Pier2 false",
                   "BoatSwitch: the player leaves the boat at '2'",
                   "BeastBehaviour: the beast is gone"});
    // Each pier was set to true and later to false, so the store must hold the last write.
    auto saved = Saved();
    EXPECT_EQ(saved->GetString("Pier1"), "false");
    EXPECT_EQ(saved->GetString("Pier2"), "false");
}

TEST_F(StoryScript, TheLockOpensByTheCodeOrAfterTheBurgerAndRemembersHow) {
    Play("StoryLock", "story-lock-code");
    ExpectInOrder({"LockUI: the code panel opens", "LockUI: a wrong code",
                   "LockUI: the lock opens by the code", "prefs SetString Password quiltmaze"});
    EXPECT_EQ(Find("BurgerBehaviour"), -1);  // closing the scene sets off nothing
    EXPECT_EQ(Saved()->GetString("FoodKilled"), "");

    // Drops the Password saved by the first run; the burger run must end without one.
    std::filesystem::remove_all(dir / "data");
    Play("StoryLock", "story-lock-burger");
    ExpectInOrder({"Enemy Food died", "BurgerBehaviour: the food is gone, dynamite falls",
                   "TrotilSpawner BurgerDynamite dropped",
                   "LockUI: the lock opens after the burger", "prefs SetString FoodKilled true"});
    // 930 frames are 15.5 seconds, give or take one frame.
    EXPECT_NEAR(FrameOf("opens after the burger") - FrameOf("the food is gone"), 930, 1);
    EXPECT_EQ(Saved()->GetString("Password"), "");
}

TEST_F(StoryScript, TheTrollAnswersByTheCountAndFightsOnlyAtTwenty) {
    for (int mushrooms : {19, 20, 21}) {
        SCOPED_TRACE(mushrooms);
        // Clear first, then store the count: the other order would delete it before the run.
        std::filesystem::remove_all(dir / "data");
        Saved()->SetInt("mushrooms", mushrooms);
        Play("StoryTroll", "story-troll");
        // 19 gives dialogue 1, 20 gives 2 and 21 gives 3.
        const int second = mushrooms <= 19 ? 1 : mushrooms == 20 ? 2 : 3;
        ExpectInOrder(
            {"DialogueSwitch: dialogue 0", "DialogueSwitch: dialogue " + std::to_string(second)});
        // Comparing two bools also demands that the line is absent for 19 and 21.
        EXPECT_EQ(Find("the troll fights") >= 0, mushrooms == 20);
        EXPECT_EQ(Find("the price goes up") >= 0, mushrooms == 20);
        if (mushrooms == 20) {
            // 3.3 seconds to the price, then 4 more to the fight.
            EXPECT_EQ(FrameOf("the price goes up") - FrameOf("dialogue 2"), 198);
            EXPECT_EQ(FrameOf("the troll fights") - FrameOf("the price goes up"), 240);
        }
    }
}

TEST_F(StoryScript, TheDoorStartsTheChaseAndTheFinishEndsIt) {
    Play("StoryChase", "story-chase");
    ExpectInOrder({"DoorInteraction: the door opens and the chase begins",
                   "RunOver: the chase is over", "Enemy Chaser took 50"});
}

TEST_F(StoryScript, TheScreenLightsWhileThePlayerStandsBeforeItAndTheShipScares) {
    // Must be stored before Play, so that the run starts with it.
    Saved()->SetString("Sable", "true");
    Play("StoryScreen", "story-screen");
    ExpectInOrder({"TVBehaviour: the screen lights up", "TVBehaviour: the screen goes dark",
                   "ShipScreamer: the scare shows"});
}
