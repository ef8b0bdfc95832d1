#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "support/ScriptedRun.h"

namespace {

// The bot's two ways through the island, each to the titles and back in the main menu: from a new
// game, and from a new game left by the pause menu past both bosses and then continued. Milestones
// are checked on the trace, the saved state at the exit and after the titles.
class BotPlaythrough : public ScriptedRunTest {
protected:
    BotPlaythrough() : ScriptedRunTest("isle-bot") {}

    static nlohmann::json Island() {
        std::ifstream in(std::string(ISLE_SOURCE_DIR) + "/assets/scenes/Island.json");
        return nlohmann::json::parse(in);
    }

    // The mushrooms the island's exit saves at every checkpoint, by object name.
    static std::vector<std::string> ExitMushrooms() {
        const nlohmann::json scene = Island();
        for (const auto& object : scene["objects"]) {
            if (object.value("name", "") != "MenuExit") continue;
            for (const auto& component : object["components"]) {
                if (component.value("type", "") == "MenuExit")
                    return component["mushrooms"].get<std::vector<std::string>>();
            }
        }
        return {};
    }

    // How many the mushroom object `name` counts for when picked (a pile more than one).
    static int MushroomCount(const std::string& name) {
        const nlohmann::json scene = Island();
        for (const auto& object : scene["objects"]) {
            if (object.value("name", "") != name) continue;
            for (const auto& component : object["components"]) {
                if (component.value("type", "") == "Mushroom") return component.value("count", 1);
            }
        }
        ADD_FAILURE() << "no mushroom " << name;
        return 0;
    }

    // The new game's route up to where it walks on to mushroom 21, then bot-leave.txt's way to
    // the menu: one script, put together beside the store.
    std::filesystem::path LeaveScript() const {
        const std::string folder = std::string(ISLE_SOURCE_DIR) + "/tests/playthrough/";
        std::ifstream route(folder + "bot-playthrough.txt");
        std::ifstream leave(folder + "bot-leave.txt");
        std::filesystem::path path = dir / "bot-leave.txt";
        std::ofstream out(path);
        for (std::string line; std::getline(route, line);) {
            if (line.starts_with('@') && line.find(" walk 21 ") != std::string::npos) break;
            out << line << '\n';
        }
        out << leave.rdbuf();
        return path;
    }

    // The last trace line before `before` that contains `text`, or -1.
    int FindLast(const std::string& text, int before) const {
        for (int i = std::min(before, static_cast<int>(lines.size())) - 1; i >= 0; --i)
            if (lines[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
        return -1;
    }
    // The number a trace line ends with, as in "prefs SetInt mushrooms 24".
    float FloatAt(int line) const {
        if (line < 0) return NAN;
        const std::string& text = lines[static_cast<size_t>(line)];
        return std::stof(text.substr(text.rfind(' ') + 1));
    }
    int IntAt(int line) const { return static_cast<int>(std::lround(FloatAt(line))); }
    // The first point "(x, y, z)" in a trace line, as the bot and the player write them.
    glm::vec3 PointAt(int line) const {
        if (line < 0) return glm::vec3(NAN);
        const std::string& text = lines[static_cast<size_t>(line)];
        glm::vec3 p(NAN);
        std::sscanf(text.c_str() + text.find('('), "(%f, %f, %f)", &p.x, &p.y, &p.z);
        return p;
    }
    // The mushroom presence written in lines [from, to): name -> value ("yes" or empty).
    std::map<std::string, std::string> PresenceWritten(int from, int to) const {
        const std::string prefix = "prefs SetString isCollected";
        std::map<std::string, std::string> written;
        for (int i = std::max(from, 0); i < to; ++i) {
            const std::string& text = lines[static_cast<size_t>(i)];
            const size_t at = text.find(prefix);
            if (at == std::string::npos) continue;
            const std::string rest = text.substr(at + prefix.size());
            const size_t space = rest.find(' ');
            written[rest.substr(0, space)] =
                space == std::string::npos ? "" : rest.substr(space + 1);
        }
        return written;
    }

    // After the titles the store holds the checkpoint alone: the place, the sabre, the count and
    // the exit's mushrooms, `picked` of them taken; the settings, the intro, the lock and the
    // piers are gone.
    void ExpectOnlyTheEndOfGameCheckpoint(int count, const std::set<std::string>& picked) {
        auto saved = Saved();
        std::map<std::string, PrefsValue> entries;
        for (const PrefsEntry& e : saved->Entries()) entries[e.key] = e.value;
        std::set<std::string> expected{"x", "y", "z", "Sable", "mushrooms"};
        for (const std::string& name : ExitMushrooms()) {
            expected.insert("isCollected" + name);
            EXPECT_EQ(saved->GetString("isCollected" + name), picked.contains(name) ? "yes" : "")
                << name;
        }
        std::set<std::string> keys;
        for (const auto& [key, value] : entries) keys.insert(key);
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(saved->GetString("Sable"), "true");
        EXPECT_EQ(saved->GetInt("mushrooms"), count);
        ASSERT_TRUE(std::holds_alternative<float>(entries["x"]));
        // Where the player stood when the titles ended: a few steps before the ending mushroom
        // (34, 30) in its yard.
        EXPECT_LT(std::hypot(saved->GetFloat("x", 0) - 34.0f, saved->GetFloat("z", 0) - 30.0f),
                  3.0f);
    }

    // The end of the story: the ending mushroom, the titles, the wipe and the checkpoint, the menu.
    void ExpectTheEnding() {
        ExpectInOrder({"sound audio/magic.wav from MagicSound", "music start 2", "music start 0",
                       "prefs DeleteAll", "prefs SetFloat x", "prefs SetInt mushrooms",
                       "scene load Menu", "scene active Menu"});
        EXPECT_EQ(Find("log.error"), -1);
    }
};

}  // namespace

TEST_F(BotPlaythrough, FromANewGameToTheTitles) {
    Play("Menu", "bot-playthrough");
    ExpectInOrder(
        {// A new game wipes the store, the intro plays to its end on the island.
         "prefs DeleteAll", "scene active Island", "prefs SetString Intro true",
         // The pile is saved at once; the sabre saves the place.
         "prefs SetInt mushrooms 5", "prefs SetString isCollected5 yes",
         "prefs SetString Sable true",
         // Near the gate the game is saved, count first; the bot walks through the open door.
         "prefs SetInt mushrooms 5", "prefs SetFloat x", "prefs SetString isCollected1 yes",
         "Bot: the player has walked there, standing at (111.",
         // The pile of two past the gate is saved with the count so far.
         "prefs SetInt mushrooms 14", "prefs SetString isCollected17 yes",
         // The troll: the first talk, then with twenty the price goes up and it fights, and falls.
         "DialogueSwitch: dialogue 0", "DialogueSwitch: dialogue 2",
         "DialogueSwitch: the price goes up", "DialogueSwitch: the troll fights",
         "Enemy EnemyTroll died",
         // The arena through the troll's gap and past the sparks weapon's stand: the countdown,
         // then the first boss, brought down by sparks; the music goes back to the island's.
         "Bot: the player has walked there", "SparksPickup: the player takes the sparks weapon",
         "MushroomGame: the arena game starts", "music start 1", "MushroomGame: time is up",
         "MushroomGame: the boss fight starts", "Boss took 20, health 80", "Boss took 20, health 0",
         "Boss died", "music start 0",
         // The final mushroom it leaves wakes Shailushay and draws its music; the sabre brings it
         // down, and its pile of three is saved at once with the final mushroom counted.
         "GRIM", "ShaiBoss took 20, health 100", "ShaiBoss took 20, health 0", "ShaiBoss died",
         "music start 0", "prefs SetInt mushrooms 24",
         // The east gate: near it from inside the game is saved; the bot walks out through it.
         "prefs SetInt mushrooms 24", "prefs SetFloat x", "prefs SetString isCollected17 yes",
         "Bot: the player has walked there, standing at (174.",
         // Mushrooms 18 to 23 on the path to the beach, the pile of three last.
         "prefs SetInt mushrooms 32",
         // The beast: its talk, then the fight; the run to pier 1, the boat to pier 2, and its
         // farewell.
         "BeastBehaviour: dialogue 0", "BeastBehaviour: the beast attacks",
         "prefs SetString Pier1 true", "prefs SetString Pier2 true", "music start 3",
         "Pier '1': the player is at the pier", "BeastBehaviour: the beast jumps to the far shore",
         "prefs SetString Pier1 false", "BoatSwitch: the player boards the boat",
         "Pier '2': the player is at the pier", "BeastBehaviour: dialogue 1",
         "prefs SetString Pier2 false", "BoatSwitch: the player leaves the boat at '2'",
         "music start 0", "BeastBehaviour: the beast is gone",
         "MushroomCollector: the player takes the flowers 'FlowerPile'",
         // Back west by boat on the keys: aboard at pier 3, ashore at pier 4.
         "Pier '3': the player is at the pier", "BoatSwitch: the player boards the boat",
         "Pier '4': the player is at the pier", "BoatSwitch: the player leaves the boat at '4'",
         // The door chase, run on foot from the shed through the gate to the finish.
         "DoorInteraction: the door opens and the chase begins",
         // From the shed (where the player stands there depends on how it landed) to the gate.
         ") to (30.00, 21.04, 87.00)", "RunOver: the chase is over",
         // The code lock, by its code; its gate saves the game as the player goes through.
         "LockUI: the code panel opens", "LockUI: the lock opens by the code",
         "prefs SetString Password quiltmaze", "prefs SetInt mushrooms 32"});
    EXPECT_EQ(Find("DialogueSwitch: dialogue 1"), -1) << "twenty is not fewer";
    // The boat's dynamite falls on the chase's ride only, not on the ride back.
    auto dropsBetween = [&](const std::string& from, const std::string& to) {
        const int begin = Find(from), end = Find(to, begin);
        EXPECT_LT(begin, end) << from << " / " << to;
        int drops = 0;
        for (int i = begin; i >= 0 && i < end; i = Find("TrotilSpawner Dynamite dropped", i + 1))
            if (i > begin) ++drops;
        return drops;
    };
    EXPECT_GT(dropsBetween("BeastBehaviour: the beast jumps to the far shore",
                           "BoatSwitch: the player leaves the boat at '2'"),
              0);
    EXPECT_EQ(dropsBetween("Pier '3': the player is at the pier",
                           "BoatSwitch: the player leaves the boat at '4'"),
              0);
    // Nothing puts the player past the chase gate, and nothing stops the run to the finish.
    const int chase = Find("DoorInteraction: the door opens and the chase begins");
    const int over = Find("RunOver: the chase is over");
    ASSERT_GE(chase, 0);
    const int put = Find("Bot: the player is put at", chase);
    EXPECT_TRUE(put < 0 || put > over) << lines[static_cast<size_t>(put)];
    const int stuck = Find("Bot: the player is stuck", chase);
    EXPECT_TRUE(stuck < 0 || stuck > over) << lines[static_cast<size_t>(stuck)];
    EXPECT_EQ(Find("player death"), -1);
    ExpectTheEnding();
    std::set<std::string> picked;
    for (int n = 1; n <= 23; ++n) picked.insert(std::to_string(n));
    ExpectOnlyTheEndOfGameCheckpoint(32, picked);
}

TEST_F(BotPlaythrough, LeftByThePauseMenuOnTheBeachPathAndContinuedToTheTitles) {
    // The new game's route past the troll, both bosses and the east gate, then "В меню".
    PlayFile("Menu", LeaveScript());
    ExpectInOrder({"prefs DeleteAll", "scene active Island", "Enemy EnemyTroll died", "Boss died",
                   "ShaiBoss died", "Bot: the player has walked there, standing at (174.",
                   "scene load Menu", "scene active Menu"});
    const int exit = Find("scene load Menu", Find("scene active Island"));
    const int gate = Find("Bot: the player has walked there, standing at (174.");
    // The exit saves the checkpoint at once: the place, the sabre, the count, then every listed
    // mushroom in the list's order.
    const int checkpoint = FindLast("prefs SetFloat x ", exit);
    ASSERT_GT(checkpoint, gate);
    ExpectInOrder({"prefs SetFloat y ", "prefs SetFloat z ", "prefs SetString Sable true",
                   "prefs SetInt mushrooms "},
                  checkpoint);
    const std::map<std::string, std::string> atExit = PresenceWritten(checkpoint, exit);
    const std::map<std::string, std::string> atGate =
        PresenceWritten(FindLast("prefs SetInt mushrooms ", gate), gate);
    ASSERT_EQ(atExit.size(), ExitMushrooms().size());
    // The singles picked since the east gate's save count on top of what that save held.
    std::set<std::string> since;
    int picked = 0;
    for (const auto& [name, value] : atExit) {
        if (value == "yes" && atGate.at(name) != "yes") {
            since.insert(name);
            picked += MushroomCount(name);
        }
    }
    EXPECT_EQ(since, (std::set<std::string>{"18", "19", "20"}));
    const int count = IntAt(FindLast("prefs SetInt mushrooms ", exit));
    EXPECT_EQ(count, IntAt(FindLast("prefs SetInt mushrooms ", gate)) + picked);
    // Where the player stood after picking 20, a step or two from where its walk there ended.
    const glm::vec3 stood = PointAt(FindLast("Bot: the player ", checkpoint));
    const glm::vec3 left(FloatAt(checkpoint), FloatAt(checkpoint + 1), FloatAt(checkpoint + 2));
    EXPECT_LT(glm::length(left - stood), 1.5f);
    {
        auto saved = Saved();
        EXPECT_NEAR(saved->GetFloat("x", 0), left.x, 0.01f);
        EXPECT_NEAR(saved->GetFloat("z", 0), left.z, 0.01f);
        EXPECT_EQ(saved->GetInt("mushrooms"), count);
        EXPECT_EQ(saved->GetString("Sable"), "true");
        EXPECT_EQ(saved->GetString("Intro"), "true");
        EXPECT_EQ(saved->GetFloat("SensitivityValue", 0), 400.0f);  // set in the pause menu
        for (const auto& [name, value] : atExit)
            EXPECT_EQ(saved->GetString("isCollected" + name), value) << name;
    }

    Play("Menu", "bot-continue");
    const int island = Find("scene active Island");
    ASSERT_GE(island, 0);
    EXPECT_GT(Find("prefs DeleteAll"), island) << "continuing wipes nothing";
    // Back where the game was left, the sabre in hand, the count as saved; the mushrooms taken
    // before stay away, and the first walk starts from the saved place.
    const int start = Find("PlayerController: the player starts at (");
    ASSERT_GE(start, 0);
    EXPECT_LT(glm::length(PointAt(start) - left), 0.01f) << lines[static_cast<size_t>(start)];
    EXPECT_NE(lines[static_cast<size_t>(start)].find("with the sabre"), std::string::npos);
    const int counted = Find("MushroomCollector: the count starts at ");
    ASSERT_GE(counted, 0);
    EXPECT_EQ(IntAt(counted), count);
    std::set<std::string> hidden, taken;
    const int walk = Find("Bot: the player walks from (");
    ASSERT_GT(walk, island);
    for (int i = Find("Mushroom '"); i >= 0 && i < walk; i = Find("Mushroom '", i + 1)) {
        const std::string& line = lines[static_cast<size_t>(i)];
        if (line.find("': taken before, not shown") == std::string::npos) continue;
        const size_t from = line.find("Mushroom '") + 10;
        hidden.insert(line.substr(from, line.find('\'', from) - from));
    }
    for (const auto& [name, value] : atExit)
        if (value == "yes") taken.insert(name);
    EXPECT_EQ(hidden, taken);
    // The continued game starts safe: the player stands where it was left until the bot walks,
    // and nothing comes at it or hurts it before it is on its way past 22.
    EXPECT_LT(glm::length(PointAt(walk) - left), 0.1f) << lines[static_cast<size_t>(walk)];
    const int towards23 = Find("Bot: the player walks from", Find("to (214.00", walk) + 1);
    ASSERT_GT(towards23, walk);
    EXPECT_GT(Find("Enemy Enemy2 chases", island), towards23);
    EXPECT_GT(Find("Player took", island), towards23);
    EXPECT_EQ(Find("prefs SetString Intro"), -1) << "the intro was watched before the exit";
    // The settings are read back: the sliders set from the store write the same value again.
    const int sensitivity = Find("prefs SetFloat SensitivityValue");
    ASSERT_GE(sensitivity, 0);
    EXPECT_LT(sensitivity, Find("prefs DeleteAll"));
    for (int i = sensitivity; i >= 0 && i < Find("prefs DeleteAll");
         i = Find("prefs SetFloat SensitivityValue", i + 1))
        EXPECT_EQ(FloatAt(i), 400.0f) << lines[static_cast<size_t>(i)];
    // On from there: 21 and 22, then the pile of three saved with them, and the patrol met on
    // the way, cut down; the beast, the boats, the chase and the lock as from a new game.
    const int atBeach = count + MushroomCount("21") + MushroomCount("22") + MushroomCount("23");
    ExpectInOrder({"prefs SetInt mushrooms " + std::to_string(atBeach),
                   "prefs SetString isCollected23 yes", "Enemy Enemy2 died",
                   "BeastBehaviour: the beast attacks",
                   "BoatSwitch: the player leaves the boat at '2'",
                   "BoatSwitch: the player leaves the boat at '4'", "RunOver: the chase is over",
                   "LockUI: the lock opens by the code"});
    EXPECT_EQ(Find("player death"), -1);
    ExpectTheEnding();
    std::set<std::string> all;
    for (int n = 1; n <= 23; ++n) all.insert(std::to_string(n));
    ExpectOnlyTheEndOfGameCheckpoint(atBeach, all);
}
