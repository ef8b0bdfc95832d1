#include <string>
#include <vector>

#include "support/ScriptedRun.h"

namespace {

// The combat ground played headless from its scripts in tests/playthrough, checked on the trace
// and on the store.
class CombatScript : public ScriptedRunTest {
protected:
    CombatScript() : ScriptedRunTest("isle-combat") {}
    void Play(const std::string& name) { ScriptedRunTest::Play("Combat", name); }
    int CountBetween(const std::string& text, int from, int to) const {
        int n = 0;
        for (int i = from; i < to; ++i)
            n += lines[static_cast<size_t>(i)].find(text) != std::string::npos;
        return n;
    }
    static int FrameOf(const std::string& line) {
        return std::stoi(line.substr(0, line.find(' ')));
    }
};

}  // namespace

TEST_F(CombatScript, TheSabreIsTakenAndCutsDownAnEnemyThenDeathGoesBackToTheSave) {
    Play("combat-sabre");
    ExpectInOrder({"prefs SetString Sable true", "EnemySpawner EnemyGround spawned Enemy",
                   "Enemy Enemy patrols", "Enemy Enemy chases", "Enemy Enemy attacks",
                   "Player took 10, health 90", "NYAH", "Enemy Enemy took 20, health 40",
                   "Enemy Enemy took 20, health 0", "Enemy Enemy died"});
    // Each swing hit once: one line of damage for every "NYAH".
    const int died = Find("Enemy Enemy died");
    EXPECT_EQ(CountBetween("NYAH", 0, died), CountBetween("Enemy Enemy took 20", 0, died));

    // The troll's fireball, knocked back by a swing, hurt the troll.
    ExpectInOrder(
        {"EnemySpawner TrollGround spawned EnemyTroll", "Enemy EnemyTroll took 25, health 75"});

    // The fire pit killed the player and the ground began again from the pickup's save.
    const int death = Find("The player died");
    ASSERT_GT(death, 0);
    EXPECT_NE(lines[static_cast<size_t>(death + 1)].find("player death"), std::string::npos);
    EXPECT_NE(lines[static_cast<size_t>(death + 2)].find("scene load Combat"), std::string::npos);
    EXPECT_GT(Find("scene active Combat", death), death);
    EXPECT_EQ(Find("prefs Set", death), -1);  // the pickup is gone and nothing more is saved
    auto saved = Saved();
    EXPECT_EQ(saved->GetString("Sable"), "true");
    EXPECT_NEAR(saved->GetFloat("x", 0), 94, 0.1f);
    EXPECT_NEAR(saved->GetFloat("z", 0), 52, 1.5f);  // where the pickup was touched
}

TEST_F(CombatScript, SparksBringDownAHunterCarryingAMushroomAndDynamiteFollowsItsCurve) {
    Play("combat-sparks");
    ExpectInOrder({"EnemySpawner HunterGround spawned MushroomHunter",
                   "MushroomHunter MushroomHunter picked CentralMushroom",
                   "MushroomHunter MushroomHunter died and left a new mushroom"});
    EXPECT_EQ(Find("got home"), -1);

    // Sticks drop at the curve's delays: 3 s first, then whatever the curve said at each drop.
    std::vector<int> frames;
    std::vector<float> delays;
    for (const std::string& l : lines) {
        const size_t at = l.find("TrotilSpawner DynamiteField dropped a stick at Drop");
        if (at == std::string::npos) continue;
        frames.push_back(FrameOf(l));
        delays.push_back(std::stof(l.substr(l.find("next in ") + 8)));
    }
    ASSERT_GE(frames.size(), 6u);
    EXPECT_NEAR(frames[0], 180, 1);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_NEAR(frames[i] - frames[i - 1], delays[i - 1] * 60, 1.5) << i;
        EXPECT_LT(delays[i], delays[i - 1]) << "the curve only falls";
    }
}
