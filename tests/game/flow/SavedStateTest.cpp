/*
 * Plays the island, the menu and the ending frame by frame against the fixture's key store, and
 * checks what gets stored and what a stored game brings back. A test that needs an old save calls
 * FillStore before it loads the scene that reads it, then triggers a new game, a pick or an exit
 * through the scene's own components. Observe reads the live objects rather than the store, so two
 * starts can be compared. Tests that watch writes hang an observer on the store that fills a local
 * vector, and take it off before that vector goes away.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"
#include "save/SavedKeys.h"
#include "state/EndGame.h"
#include "state/Menu.h"
#include "state/MenuExit.h"
#include "story/Mushroom.h"
#include "story/MushroomChecker.h"
#include "story/MushroomCollector.h"

namespace {

// Everything a first start of the island shows about the saved state.
struct IslandStart {
    glm::vec3 player;
    bool sable, sableButton;
    int mushrooms;
    std::vector<bool> present;
    // Compares the position exactly, with no tolerance, and the mushroom flags by count and order
    // as well as by value.
    bool operator==(const IslandStart&) const = default;
};

}  // namespace

class SavedState : public FlowTest {
protected:
    IslandStart Observe() {
        IslandStart s;
        s.player = Obj("Player").GetTransform().Position();
        PlayerController& p = Get<PlayerController>("Player");
        s.sable = p.sable->ActiveSelf();
        s.sableButton = p.sableButton->ActiveSelf();
        s.mushrooms = Get<MushroomCollector>("Player").mushrooms;
        for (Mushroom* m : world.FindObjectsOfType<Mushroom>(true))
            s.present.push_back(m->GetObject().ActiveSelf());
        return s;
    }
    // An advanced save whose position and count differ from a first start, along with settings
    // such as the language. The mushroom count is stored apart from the isCollected flags, so 9
    // need not match the five names below.
    void FillStore() {
        store->SetFloat("x", 1);
        store->SetFloat("y", 2);
        store->SetFloat("z", 3);
        store->SetString("Sable", "true");
        store->SetInt("mushrooms", 9);
        for (const char* n : {"1", "2", "5", "38", "Extra"})
            store->SetString(std::string("isCollected") + n, "yes");
        store->SetString("Pier5", "false");
        store->SetString("Intro", "true");
        store->SetFloat("SensitivityValue", 80);
        store->SetInt("optionvalue", 2);
        store->SetInt("SelectedLocalization", 10);
    }
    // Frames until the active scene holds `path`; the seconds that took.
    double RunUntilFound(const std::string& path, double limit) {
        double t = 0;
        // Looks before stepping, so a path already present costs no frame and gives 0. A timeout
        // returns normally with at least `limit`, so the caller has to check that the object is
        // there.
        while (!world.Find(path) && t < limit) {
            Frame();
            t += kFrame;
        }
        return t;
    }
};

// The stored names are the saved game's format: a renamed key would lose every player's progress.
TEST(SavedKeys, KeepTheNamesSavedGamesUse) {
    using namespace SavedKeys;
    // Collected and Pier add a name to a prefix, so one sample of each pins the prefix.
    const std::vector<std::pair<std::string, std::string>> names{
        {std::string(kX), "x"},
        {std::string(kY), "y"},
        {std::string(kZ), "z"},
        {std::string(kSable), "Sable"},
        {std::string(kMushrooms), "mushrooms"},
        {Collected("12"), "isCollected12"},
        {Pier("3"), "Pier3"},
        {std::string(kIntro), "Intro"},
        {std::string(kFoodKilled), "FoodKilled"},
        {std::string(kPassword), "Password"},
        {std::string(kSelectedLocalization), "SelectedLocalization"}};
    for (const auto& [key, stored] : names) EXPECT_EQ(key, stored);
}

TEST_F(SavedState, NewGameThenLoadingTheIslandIsAFirstStart) {
    Load("Island");
    Frame();
    // The reference is taken before FillStore and one frame after loading, which is why the second
    // observation waits a frame too.
    const IslandStart first = Observe();
    EXPECT_EQ(first.player, glm::vec3(94, 22, 47));
    EXPECT_FALSE(first.sable);
    EXPECT_FALSE(first.sableButton);

    FillStore();
    Load("Menu");
    Get<Menu>("Canvas/Menu").LoadNewGame();
    // Checked before another frame runs: the store has to be empty when LoadNewGame returns,
    // settings and language included.
    EXPECT_TRUE(Keys().empty());
    RunUntilFound("Player", 10);
    Frame();
    EXPECT_EQ(Observe(), first);
}

TEST_F(SavedState, NewGameWaitsHalfASecondBeforeTheLoadingScreen) {
    Load("Menu");
    Frame();
    Get<Menu>("Canvas/Menu").LoadNewGame();
    SceneObject& screen = *Get<Menu>("Canvas/Menu").loadingScreen;
    // 0.45 s falls just short of the half second, and 0.45 + 0.1 = 0.55 s just past it.
    Run(0.45);
    EXPECT_FALSE(screen.ActiveSelf());
    Run(0.1);
    EXPECT_TRUE(screen.ActiveSelf());
}

TEST_F(SavedState, LoadingBarIsFullAtNineTenthsAndHoldsTwoSeconds) {
    Load("Menu");
    Frame();
    Menu& menu = Get<Menu>("Canvas/Menu");
    menu.LoadGame();
    // -1 marks a bar not yet seen full, which the ASSERT_GE below turns into a failure.
    double t = 0, fullSince = -1;
    float highest = 0;
    // `menu` belongs to the menu scene, so the scene is looked up before each read of the slider.
    while (world.Find("Canvas/Menu") && t < 10) {
        const float bar = menu.slider->Value();
        highest = std::max(highest, bar);
        if (bar == 1.0f && fullSince < 0) fullSince = t;
        Frame();
        t += kFrame;
    }
    ASSERT_TRUE(world.Find("Player"));
    EXPECT_EQ(highest, 1.0f);
    ASSERT_GE(fullSince, 0);
    // Summing kFrame many times leaves a rounding error, hence the 1e-9. The upper bound leaves
    // four frames for the scene change.
    EXPECT_GE(t - fullSince, 2.0 - 1e-9);
    EXPECT_LT(t - fullSince, 2.0 + 4 * kFrame);
}

TEST_F(SavedState, AfterTheTitlesOnlyTheCheckpointKeysRemain) {
    FillStore();
    // Without its flag mushroom 1 can be picked anew, while the stored count stays 9. That one
    // pick gives the 10 checked at the end.
    store->DeleteKey("isCollected1");
    store->DeleteKey("isCollected2");
    store->DeleteKey("isCollected5");
    Load("Island");
    Frame();
    MushroomCollector& collector = Get<MushroomCollector>("Player");
    collector.TakeHit(Obj("1"));
    // Has to come before the EndGame hit: the x and z checked at the end are where the player
    // stands at that moment.
    Obj("Player").GetTransform().SetPosition({120, 23, 55});
    Cursor::SetLockState(CursorLockMode::Locked);
    collector.TakeHit(Obj("EndGame"));
    EXPECT_FALSE(world.Find("EndGame"));
    EXPECT_EQ(PlayingVariant(), 2);
    // The pick's sound outlives the object that was picked: heard a frame later, gone once done.
    Frame();
    const AudioSource* magic =
        world.Find("MagicSound") ? world.Find("MagicSound")->GetComponent<AudioSource>() : nullptr;
    ASSERT_TRUE(magic);
    EXPECT_TRUE(magic->IsPlaying());
    ASSERT_TRUE(magic->clip);
    // The clip's length is read before the frames run. `magic` must not be used after this, since
    // its object is gone by then.
    Run(magic->clip->Length() + 0.1);
    EXPECT_FALSE(world.Find("MagicSound"));
    ASSERT_TRUE(world.Find("Titles"));
    RunUntilFound("Canvas/Menu", 10);
    ASSERT_TRUE(world.Find("Canvas/Menu"));

    EXPECT_EQ(Keys(), kKeysAfterTheEnding);
    EXPECT_NEAR(store->GetFloat("x", 0), 120, 0.01);
    EXPECT_NEAR(store->GetFloat("z", 0), 55, 0.01);
    EXPECT_EQ(store->GetString("Sable"), "true");
    EXPECT_EQ(store->GetInt("mushrooms"), 10);
    EXPECT_EQ(store->GetString("isCollected1"), "yes");
    EXPECT_EQ(store->GetString("isCollected2"), "");  // never taken: what it read at start
    EXPECT_EQ(PlayingVariant(), 0);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
}

TEST_F(SavedState, ExitFromAPausedGameRestoresTimeBeforeSaving) {
    Load("Island");
    Frame();
    std::vector<float> scaleAtWrite;
    // Notes the time scale at the moment of each write, so restoring time after the first save
    // would leave a 0 in the list.
    store->SetWriteObserver([&](std::string_view, std::string_view, std::string_view) {
        scaleAtWrite.push_back(Time::TimeScale());
    });
    Time::SetTimeScale(0);
    Get<MenuExit>("MenuExit").OnExit();
    // all_of holds for an empty list, so without this an exit that saved nothing would pass.
    ASSERT_FALSE(scaleAtWrite.empty());
    EXPECT_TRUE(
        std::all_of(scaleAtWrite.begin(), scaleAtWrite.end(), [](float s) { return s == 1; }));
    Frame();
    EXPECT_TRUE(world.Find("Canvas/Menu"));
    store->SetWriteObserver(nullptr);
}

TEST_F(SavedState, TheCheckpointRunsInBothOfItsOrders) {
    Load("Island");
    Frame();
    std::vector<std::string> written;
    store->SetWriteObserver([&](std::string_view, std::string_view key, std::string_view) {
        written.emplace_back(key);
    });
    // The exit lists every numbered mushroom, 1 to 37, in order.
    std::vector<std::string> mushroomKeys;
    for (int n = 1; n <= 37; ++n) mushroomKeys.push_back(SavedKeys::Collected(std::to_string(n)));
    // Both orders end with the same 37 keys and differ in the five before them, so a full
    // checkpoint is 42 writes. Comparing whole lists also catches a key written twice.
    auto expect = [&](std::vector<std::string> head) {
        head.insert(head.end(), mushroomKeys.begin(), mushroomKeys.end());
        return head;
    };
    Get<MushroomChecker>("MushroomGate").CheckForMushrooms();
    EXPECT_EQ(written, expect({"mushrooms", "x", "y", "z", "Sable"}));
    written.clear();
    Get<MenuExit>("MenuExit").OnExit();
    EXPECT_EQ(written, expect({"x", "y", "z", "Sable", "mushrooms"}));
    store->SetWriteObserver(nullptr);
}
