#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScriptedRun.h"

namespace {

// The bot's two ways through the island, from a new game and from a save left mid-game, each to
// the titles and back in the main menu. Milestones are checked on the trace, the saved state at
// the save and after the titles.
class BotPlaythrough : public ScriptedRunTest {
protected:
    BotPlaythrough() : ScriptedRunTest("isle-bot") {}

    // The mushrooms the island's exit saves at every checkpoint, by object name.
    static std::vector<std::string> ExitMushrooms() {
        std::ifstream in(std::string(ISLE_SOURCE_DIR) + "/assets/scenes/Island.json");
        const auto scene = nlohmann::json::parse(in);
        for (const auto& object : scene["objects"]) {
            if (object.value("name", "") != "MenuExit") continue;
            for (const auto& component : object["components"]) {
                if (component.value("type", "") == "MenuExit")
                    return component["mushrooms"].get<std::vector<std::string>>();
            }
        }
        return {};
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

TEST_F(BotPlaythrough, FromASaveLeftAfterTheTrollToTheTitles) {
    // The game is closed after the troll's talk at twenty: the store holds the gate's save and
    // what the pile of two saved; the singles picked after the gate are not in it.
    Play("Menu", "bot-playthrough", 95 * 60);
    ASSERT_GE(Find("DialogueSwitch: dialogue 2"), 0);
    {
        auto saved = Saved();
        EXPECT_EQ(saved->GetInt("mushrooms"), 14);
        EXPECT_EQ(saved->GetString("Sable"), "true");
        EXPECT_EQ(saved->GetString("Intro"), "true");
        EXPECT_EQ(saved->GetString("isCollected17"), "yes");
        EXPECT_EQ(saved->GetString("isCollected3"), "");
        EXPECT_NEAR(saved->GetFloat("x", 0), 99.9f, 0.5f);  // where the gate saved the game
    }

    Play("Menu", "bot-continue");
    ExpectInOrder({"scene active Island", "Enemy Food took 20, health 0", "Enemy Food died",
                   "BurgerBehaviour: the food is gone, dynamite falls",
                   "TrotilSpawner BurgerDynamite dropped",
                   "LockUI: the lock opens after the burger", "prefs SetString FoodKilled true"});
    EXPECT_EQ(Find("prefs SetString Intro"), -1) << "the intro was watched before the save";
    EXPECT_EQ(Find("player death"), -1);
    ExpectTheEnding();
    ExpectOnlyTheEndOfGameCheckpoint(14, {"1", "2", "5", "17"});
}
