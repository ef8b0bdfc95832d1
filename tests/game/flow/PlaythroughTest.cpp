#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "FlowFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runner.h"
#include "platform/services/Application.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetScriptHandler.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "state/Menu.h"
#include "state/YT.h"
#include "story/EndGame.h"
#include "story/MenuExit.h"
#include "story/MushroomChecker.h"
#include "story/MushroomCollector.h"
#include "support/TempDir.h"

// The whole way through the game's flow, one milestone after another, with the store checked at
// each: the buttons of the scenes are pressed by calling the methods they are bound to.
class Playthrough : public FlowTest {
protected:
    void RunUntil(const std::string& path, double limit = 10) {
        for (double t = 0; !world.Find(path) && t < limit; t += kFrame) Frame();
        ASSERT_TRUE(world.Find(path)) << path;
    }
};

TEST_F(Playthrough, NewGameToTheEndingAndBack) {
    store->SetString("isCollected1", "yes");  // an earlier game, wiped by the new one
    Load("Menu");
    Frame();
    std::vector<std::string> opened;
    Application::SetLauncherForTesting(
        [&](const std::vector<std::string>& argv) { opened.push_back(argv.back()); });
    Get<YT>("Canvas/Menu").OnButtonDown();
    Get<YT>("Canvas/Menu").OnSteamButtonDown();
    Application::SetLauncherForTesting(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].rfind("https://www.youtube.com/", 0), 0u) << opened[0];
    EXPECT_EQ(opened[1].rfind("https://store.steampowered.com/", 0), 0u) << opened[1];

    // New game: wiped at once, loading screen after 0.5 s, island after the full bar's 2 s.
    Get<Menu>("Canvas/Menu").LoadNewGame();
    EXPECT_TRUE(Keys().empty());
    RunUntil("Player");
    Frame();
    EXPECT_EQ(Obj("Player").GetTransform().Position(), glm::vec3(94, 22, 47));
    EXPECT_TRUE(FindMushroom("1"));
    EXPECT_TRUE(world.Find("Intro/Video"));

    // Look and jump; the intro plays to its end behind the game.
    PlayerController& player = Get<PlayerController>("Player");
    Run(0.5);
    input.TouchBegin(3, {1500, 500});
    Frame();
    input.TouchMove(3, {1560, 500});
    Frame();
    input.TouchEnd(3);
    Frame();
    EXPECT_GT(Get<PlayerCamera>("CameraHolder/Camera").yRotation, 0);
    player.PressJumpButton();
    Frame();
    Frame();
    EXPECT_GT(player.rb->Velocity().y, 3);
    Run(38.2);
    EXPECT_EQ(store->GetString("Intro"), "true");
    EXPECT_FALSE(world.Find("Intro/Video"));

    // Mushrooms and the pile: only the pile reaches the store at once.
    MushroomCollector& collector = Get<MushroomCollector>("Player");
    collector.TakeHit(Obj("1"));
    collector.TakeHit(Obj("2"));
    EXPECT_FALSE(store->HasKey("mushrooms"));
    collector.TakeHit(Obj("5"));
    EXPECT_EQ(store->GetInt("mushrooms"), 5);
    EXPECT_EQ(store->GetString("isCollected5"), "yes");
    EXPECT_FALSE(store->HasKey("isCollected1"));

    // The gate's first approach saves the checkpoint.
    Obj("Player").GetTransform().SetPosition({117, 22, 50});
    Get<MushroomChecker>("MushroomGate").Handle(true, false);
    EXPECT_EQ(store->GetFloat("x", 0), 117);
    EXPECT_EQ(store->GetString("isCollected1"), "yes");
    EXPECT_EQ(store->GetString("isCollected3"), "");

    // Exit to the menu from a paused game, then continue: place and count come back.
    collector.TakeHit(Obj("3"));
    Obj("Player").GetTransform().SetPosition({118, 23, 51});
    Time::SetTimeScale(0);
    Get<MenuExit>("MenuExit").OnExit();
    Frame();
    ASSERT_TRUE(world.Find("Canvas/Menu"));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(store->GetInt("mushrooms"), 6);
    Get<Menu>("Canvas/Menu").LoadGame();
    RunUntil("Player");
    Frame();
    const PlayerController& back = Get<PlayerController>("Player");
    EXPECT_NEAR(back.x, 118, 0.01);
    EXPECT_NEAR(back.y, 23, 0.01);
    EXPECT_NEAR(back.z, 51, 0.01);
    EXPECT_EQ(Get<MushroomCollector>("Player").mushrooms, 6);
    EXPECT_FALSE(FindMushroom("3"));
    EXPECT_TRUE(FindMushroom("4"));
    EXPECT_FALSE(world.Find("Intro/Video"));  // watched in this save

    // The ending: titles, the wipe, and back to the menu with only the checkpoint kept.
    Get<MushroomCollector>("Player").TakeHit(Obj("EndGame"));
    RunUntil("Canvas/Menu");
    EXPECT_EQ(Keys(), kKeysAfterTheEnding);
    EXPECT_EQ(store->GetInt("mushrooms"), 6);
    Get<Menu>("Canvas/Menu").LoadGame();
    RunUntil("Player");
    Frame();
    EXPECT_TRUE(world.Find("Intro/Video"));  // the next visit shows the intro again
}

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line of `trace` that contains `text`, or "".
std::string Line(const std::string& trace, const std::string& text) {
    const size_t at = trace.find(text);
    if (at == std::string::npos) return {};
    const size_t begin = trace.rfind('\n', at) + 1;
    return trace.substr(begin, trace.find('\n', at) - begin);
}

}  // namespace

class PlaythroughScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("isle-flow");
        Log::SetStderrEnabled(false);
        Application::SetLauncherForTesting(
            [this](const std::vector<std::string>& argv) { opened.push_back(argv.back()); });
    }
    void TearDown() override {
        Application::SetLauncherForTesting(nullptr);
        Log::SetStderrEnabled(true);
        std::filesystem::remove_all(dir);
    }
    // Plays tests/playthrough/NAME.txt from the menu on the shared data folder; the run's trace.
    std::string Play(const std::string& name) {
        RunOptions o;
        o.headless = true;
        o.scene = "Menu";
        o.scriptFile = std::string(ISLE_SOURCE_DIR) + "/tests/playthrough/" + name + ".txt";
        o.dataDir = (dir / "data").string();
        o.traceFile = (dir / (name + ".trace")).string();
        EXPECT_EQ(Runner::RunHeadless(o, [](World& w) { SetUpGame(w); }), 0) << name;
        return ReadAll(o.traceFile);
    }
    std::unique_ptr<PrefsStore> Saved() {
        return PrefsStore::Open(dir / "data" / PrefsStore::fileName);
    }

    std::filesystem::path dir;
    std::vector<std::string> opened;
    glm::vec2 walked{0};
};

TEST_F(PlaythroughScript, NewGameThenContinueFromTheMenu) {
    const std::string first = Play("new-game");
    // The click at frame 10 and everything it does in the frame carry the frame's number.
    EXPECT_NE(first.find("\n10 prefs DeleteAll\n"), std::string::npos);
    const size_t island = first.find("scene active Island");
    ASSERT_NE(island, std::string::npos) << first;
    EXPECT_LT(first.find("scene load Island in the background"), island);
    EXPECT_NE(first.find("music start 0"), std::string::npos);
    EXPECT_NE(first.find("sound audio/pick.wav from PickSound"), std::string::npos);
    EXPECT_NE(first.find("scene active Menu", island), std::string::npos);
    EXPECT_NE(first.find("prefs SetString Intro true"), std::string::npos);
    EXPECT_NE(first.find("prefs SetInt mushrooms 5"), std::string::npos);  // the pile, at once
    // Headless, the channel button's page is written down, not opened.
    EXPECT_NE(first.find(" link https://www.youtube.com/"), std::string::npos);
    EXPECT_TRUE(opened.empty());
    // The store's last flush comes before the end of the run, which is the last line.
    EXPECT_TRUE(first.ends_with(" prefs Flush\n3061 run end\n"))
        << first.substr(first.size() - 200);
    {
        auto saved = Saved();
        // The slight push of the stick drove the player at full strength to the gate.
        walked = {saved->GetFloat("x", 0), saved->GetFloat("z", 0)};
        EXPECT_GT(walked.x, 100);
        EXPECT_NEAR(walked.y, 47, 0.1);
        EXPECT_EQ(saved->GetString("Sable"), "false");
        EXPECT_EQ(saved->GetInt("mushrooms", -1), 5);
        EXPECT_EQ(saved->GetString("isCollected1"), "yes");
        EXPECT_EQ(saved->GetString("isCollected2"), "yes");
        EXPECT_EQ(saved->GetString("isCollected3", "absent"), "");
        EXPECT_EQ(saved->GetString("isCollected5"), "yes");
        EXPECT_EQ(saved->GetString("Intro"), "true");
    }
    const std::string second = Play("continue");
    EXPECT_EQ(second.find("prefs DeleteAll"), std::string::npos);
    EXPECT_EQ(second.find("SetString Intro"), std::string::npos);  // watched already
    auto saved = Saved();
    EXPECT_NEAR(saved->GetFloat("x", 0), walked.x, 0.05);
    EXPECT_NEAR(saved->GetFloat("z", 0), walked.y, 0.05);
    EXPECT_EQ(saved->GetInt("mushrooms", -1), 5);
    saved->SetFloat("SensitivityValue", 100);  // a setting, which the ending wipes
    // The ending's mushroom stands in the yard behind the code lock: continue 3 m before it.
    walked = {34, 27};
    saved->SetFloat("x", walked.x);
    saved->SetFloat("z", walked.y);
    saved.reset();

    const std::string third = Play("ending");
    const size_t titles = third.find("music start 2");
    ASSERT_NE(titles, std::string::npos) << third;
    const size_t wipe = third.find("prefs DeleteAll");
    ASSERT_NE(wipe, std::string::npos) << third;
    EXPECT_LT(titles, wipe);
    EXPECT_NE(third.find("music start 0", titles), std::string::npos);
    EXPECT_NE(third.find("scene active Menu", wipe), std::string::npos);
    saved = Saved();
    std::vector<std::string> keys;
    for (const PrefsEntry& e : saved->Entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, kKeysAfterTheEnding);
    EXPECT_NEAR(saved->GetFloat("x", 0), walked.x, 0.05);
    EXPECT_EQ(saved->GetInt("mushrooms", -1), 5);
}

// A saved game whose file was cut short or overwritten by the time the player continues: the
// trace says which file and where it went, the damaged bytes stay beside the new store, nothing
// made up is played, and the game goes on to the island and back.
TEST_F(PlaythroughScript, ContinuingOnADamagedStoreNamesTheFileAndKeepsIt) {
    struct Damage {
        const char* name;
        void (*apply)(const std::filesystem::path&);
    };
    const Damage damages[] = {{"cut short",
                               [](const std::filesystem::path& file) {
                                   std::filesystem::resize_file(
                                       file, std::filesystem::file_size(file) / 2);
                               }},
                              {"overwritten", [](const std::filesystem::path& file) {
                                   std::ofstream out(file, std::ios::binary | std::ios::trunc);
                                   for (int i = 0; i < 256; ++i)
                                       out << "not a saved game " << i << '\n';
                               }}};
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        const std::filesystem::path file = dir / "data" / PrefsStore::fileName;
        std::map<std::string, PrefsValue> written;
        {
            auto saved = Saved();
            saved->SetFloat("x", 100);
            saved->SetFloat("z", 47);
            saved->SetString("Sable", "true");
            saved->SetInt("mushrooms", 5);
            saved->SetString("Intro", "true");
            for (int n = 1; n <= 37; ++n)
                saved->SetString("isCollected" + std::to_string(n), n % 2 ? "yes" : "");
            for (const PrefsEntry& e : saved->Entries()) written[e.key] = e.value;
        }
        for (const char* companion : {"-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(file) += companion);
        damage.apply(file);
        const std::string damaged = ReadAll(file);

        const std::string trace = Play("continue");
        const size_t warned =
            trace.find(" log.warning prefs: " + file.string() + " is not a usable store (");
        ASSERT_NE(warned, std::string::npos) << trace.substr(0, 600);
        EXPECT_EQ(trace.find(" log.error"), std::string::npos);
        // Set aside under the name the trace gives, byte for byte as the player's disk had it.
        std::filesystem::path aside;
        for (const auto& e : std::filesystem::directory_iterator(dir / "data"))
            if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-")) aside = e.path();
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(trace.find("moved it to " + aside.string(), warned), std::string::npos);
        EXPECT_TRUE(ReadAll(aside) == damaged);
        // The island starts from what could be trusted and leaves again for the menu.
        const size_t island = trace.find("scene active Island", warned);
        ASSERT_NE(island, std::string::npos);
        EXPECT_NE(trace.find("scene active Menu", island), std::string::npos);
        // What the island read is either what was saved or the first start's default.
        const std::string start = Line(trace, "PlayerController: the player starts at (");
        EXPECT_TRUE(start.ends_with("(100.00, 22.00, 47.00) with the sabre") ||
                    start.ends_with("(94.00, 22.00, 47.00) without the sabre") ||
                    start.ends_with("(100.00, 22.00, 47.00) without the sabre") ||
                    start.ends_with("(94.00, 22.00, 47.00) with the sabre"))
            << start;
        const std::string count = Line(trace, "MushroomCollector: the count starts at ");
        EXPECT_TRUE(count.ends_with(" 5") || count.ends_with(" 0")) << count;
        for (size_t at = trace.find(" Mushroom '"); at != std::string::npos;
             at = trace.find(" Mushroom '", at + 1)) {
            const size_t name = at + 11;
            const std::string key =
                "isCollected" + trace.substr(name, trace.find('\'', name) - name);
            EXPECT_EQ(written.at(key), PrefsValue(std::string("yes"))) << key;
        }
        if (std::string(damage.name) == "overwritten") {
            // Nothing in it could be trusted: a first start, at the start without the sabre.
            EXPECT_TRUE(start.ends_with("(94.00, 22.00, 47.00) without the sabre")) << start;
            EXPECT_TRUE(count.ends_with(" 0")) << count;
            EXPECT_EQ(trace.find(" Mushroom '"), std::string::npos);
        }
    }
}

TEST(PlaythroughIsland, TheIslandRunsHeadlessFromAScript) {
    const std::filesystem::path dir = MakeTempDir("isle-flow-island-script");
    RunOptions o;
    o.headless = true;
    o.scene = "Island";
    o.scriptFile = std::string(ISLE_SOURCE_DIR) + "/tests/playthrough/island-look-and-jump.txt";
    o.dataDir = (dir / "data").string();
    o.traceFile = (dir / "run.trace").string();
    Log::SetStderrEnabled(false);
    ASSERT_EQ(Runner::RunHeadless(o, [](World& w) { SetUpGame(w); }), 0);
    Log::SetStderrEnabled(true);
    const std::string trace = ReadAll(o.traceFile);
    EXPECT_NE(trace.find("SetString Intro"), std::string::npos) << trace.substr(0, 2000);
    auto saved = PrefsStore::Open(dir / "data" / PrefsStore::fileName);
    EXPECT_EQ(saved->GetString("Intro"), "true");
    EXPECT_FALSE(saved->HasKey("x"));  // no checkpoint ran
    std::filesystem::remove_all(dir);
}

TEST_F(PlaythroughScript, PauseChangeEverySettingLeaveAndContinue) {
    const std::string trace = Play("pause-settings");
    const size_t paused = trace.find("log.info game paused");
    const size_t sensitivity = trace.find("prefs SetFloat SensitivityValue 400");
    // The way back to the menu, not the menu the run starts in.
    const size_t menu = trace.find("scene active Menu", trace.find("scene active Island"));
    ASSERT_NE(menu, std::string::npos) << trace;
    EXPECT_LT(paused, sensitivity);
    EXPECT_LT(sensitivity, trace.find("prefs SetFloat RangeValue 41.5"));
    EXPECT_LT(trace.find("prefs SetInt PostEffects 1"), menu);
    EXPECT_LT(trace.find("prefs SetInt optionvalue 1"), trace.find("prefs SetInt optionvalue 0"));
    EXPECT_EQ(trace.find("GraphicsQuality 1"), std::string::npos);  // the choice was declined
    EXPECT_LT(trace.find("prefs SetFloat MasterVolume 0.8"), trace.find("MusicVolume 0.5"));
    EXPECT_LT(trace.find("prefs SetFloat MusicVolume 0.5"), trace.find("EffectsVolume 0.25"));
    EXPECT_NE(trace.find("log.info game resumed"), std::string::npos);
    // Back on the island the stored values are what the panel shows again, never the defaults.
    const size_t again = trace.find("scene active Island", menu);
    ASSERT_NE(again, std::string::npos);
    EXPECT_EQ(trace.find("SensitivityValue 250", again), std::string::npos);
    EXPECT_EQ(trace.find("RangeValue 40\n", again), std::string::npos);

    auto saved = Saved();
    EXPECT_EQ(saved->GetFloat("SensitivityValue", 0), 400);
    EXPECT_EQ(saved->GetFloat("RangeValue", 0), 41.5f);
    EXPECT_EQ(saved->GetInt("PostEffects", -1), 1);
    EXPECT_EQ(saved->GetInt("GraphicsQuality", -1), 0);
    EXPECT_EQ(saved->GetInt("optionvalue", -1), 0);
    EXPECT_EQ(saved->GetFloat("MasterVolume", 0), 0.8f);
    EXPECT_EQ(saved->GetFloat("MusicVolume", 0), 0.5f);
    EXPECT_EQ(saved->GetFloat("EffectsVolume", 0), 0.25f);
    EXPECT_TRUE(saved->HasKey("x"));  // leaving from the pause saved the checkpoint
}

TEST_F(PlaythroughScript, AConfirmedQualityLeavesForTheMenu) {
    const std::string trace = Play("quality");
    const size_t applied = trace.find("prefs SetInt GraphicsQuality 2");
    ASSERT_NE(applied, std::string::npos) << trace;
    EXPECT_LT(applied, trace.find("prefs SetFloat x"));
    EXPECT_LT(trace.find("prefs SetString isCollected1"),
              trace.find("scene active Menu", trace.find("scene active Island")));
    EXPECT_NE(trace.find("ending in the scene Menu"), std::string::npos);
    // The remembered choice is flushed to disk right after it is written.
    const size_t choice = trace.find("prefs SetInt optionvalue 2\n");
    ASSERT_NE(choice, std::string::npos);
    const size_t next = trace.find('\n', choice) + 1;
    const std::string line = trace.substr(next, trace.find('\n', next) - next);
    EXPECT_NE(line.find(" prefs Flush"), std::string::npos) << line;
    auto saved = Saved();
    EXPECT_EQ(saved->GetInt("GraphicsQuality", -1), 2);
    EXPECT_EQ(saved->GetInt("optionvalue", -1), 2);
    EXPECT_EQ(saved->GetInt("mushrooms", -1), 0);
}
