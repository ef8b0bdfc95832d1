#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/GameSession.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

// Seeded random input on the Island for a stretch of game time: keys held and let go, looks with
// the mouse and with touches, jumps, pauses. Nothing may crash, leak (the sanitizer build checks
// at exit), turn a transform or a body into NaN or infinity, or pile up objects. The suite runs a
// short form; tools/soak.sh runs the same test for an hour of game time
// (ISLE_SOAK_SECONDS=3600, ISLE_SOAK_SEED=N).
namespace {

double EnvNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtod(text, nullptr) : fallback;
}

// One script line per event, in frame order, with every key and finger let go before it is
// pressed again (what the script reader demands).
std::string RandomScript(unsigned seed, int frames) {
    std::mt19937 random(seed);
    const char* keys[] = {"W", "A", "S", "D", "LeftShift", "E", "Q", "Mouse0"};
    std::set<std::string> held;
    bool touching = false;
    std::ostringstream script;
    script << "@0 screen 1280 720\n";
    for (int frame = 1; frame < frames; frame += 1 + static_cast<int>(random() % 20)) {
        const std::string at = "@" + std::to_string(frame) + " ";
        switch (random() % 8) {
            case 0:
            case 1: {
                const std::string key = keys[random() % std::size(keys)];
                script << at << (held.erase(key) ? "up " : (held.insert(key), "down ")) << key
                       << '\n';
                break;
            }
            case 2:
                script << at << "mouse " << static_cast<int>(random() % 81) - 40 << ' '
                       << static_cast<int>(random() % 41) - 20 << '\n';
                break;
            case 3:
                if (!held.count("Space")) script << at << "tap Space\n";
                break;
            case 4:
            case 5:
                if (!touching) {
                    script << at << "touch begin 1 " << 200 + random() % 1000 << ' '
                           << random() % 700 << '\n';
                    touching = true;
                } else if (random() % 4 == 0) {
                    script << at << "touch end 1\n";
                    touching = false;
                } else {
                    script << at << "touch move 1 " << random() % 1280 << ' ' << random() % 720
                           << '\n';
                }
                break;
            case 6:
                // Now and then a pause, over again a second later, so game time keeps going.
                if (random() % 40 == 0) {
                    script << at << "tap Escape\n@" << frame + 60 << " tap Escape\n";
                    frame += 60;
                }
                break;
            default:
                script << at << "pointer " << random() % 1280 << ' ' << random() % 720 << '\n';
        }
    }
    return script.str();
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every transform of the active scene, walked with a stack of its own.
std::vector<Transform*> AllTransforms(World& world) {
    std::vector<Transform*> all, pending;
    for (SceneObject* root : world.ActiveScene().Roots()) pending.push_back(&root->GetTransform());
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        all.push_back(t);
        for (Transform* c : t->Children()) pending.push_back(c);
    }
    return all;
}

}  // namespace

TEST(Soak, RandomInputOnTheIslandStaysFiniteAndFlat) {
    const double seconds = EnvNumber("ISLE_SOAK_SECONDS", 60);
    const auto seed = static_cast<unsigned>(EnvNumber("ISLE_SOAK_SEED", 7));
    const int frames = static_cast<int>(seconds * 60);
    const auto dir = MakeTempDir("isle-soak");
    std::ofstream(dir / "soak.txt") << RandomScript(seed, frames);

    RunOptions options;
    options.headless = true;
    options.scene = "Island";
    options.scriptFile = (dir / "soak.txt").string();
    options.frames = frames;
    options.seed = seed;
    options.dataDir = (dir / "data").string();
    Log::SetStderrEnabled(false);
    // The intro has been watched: the player is on the island from the first frame.
    PrefsStore::Open(dir / "data" / PrefsStore::fileName)->SetString("Intro", "true");
    {
        GameSession session(options);
        ASSERT_EQ(session.Start([](World& w) { SetUpGame(w); }), 0);
        World& world = session.GetWorld();
        ASSERT_EQ(world.ActiveScene().Name(), "Island");
        ASSERT_FALSE(world.FindObjectsOfType<RigidBody>().empty());
        SceneObject* player = world.Find("Player");
        ASSERT_NE(player, nullptr);
        const glm::vec3 start = player->GetTransform().Position();
        float farthest = 0;
        size_t mostObjectsEarly = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const auto stop = session.Step(frame, 1.0 / 60);
            ASSERT_FALSE(stop.has_value()) << "the run stopped at frame " << frame;
            if (frame % 30 != 0) continue;
            if (SceneObject* p = world.Find("Player"))
                farthest = std::max(farthest, glm::length(p->GetTransform().Position() - start));
            for (Transform* t : AllTransforms(world))
                ASSERT_TRUE(Finite(t->Position()))
                    << "frame " << frame << ": " << t->GetObject().Name() << " is not finite";
            for (RigidBody* body : world.FindObjectsOfType<RigidBody>())
                ASSERT_TRUE(Finite(body->Velocity()) && Finite(body->Position()))
                    << "frame " << frame << ": the body of " << body->GetObject().Name();
            // Objects come and go (effects, sounds, spawns); over the run they must not pile up.
            const size_t objects = world.ActiveScene().ObjectCount();
            if (frame < frames / 4)
                mostObjectsEarly = std::max(mostObjectsEarly, objects);
            else
                ASSERT_LE(objects, mostObjectsEarly * 3 / 2 + 50) << "frame " << frame;
        }
        EXPECT_GT(farthest, 1.0f) << "the input never moved the player";
    }
    Log::SetStderrEnabled(true);
    std::filesystem::remove_all(dir);
    RecordProperty("frames", frames);
}
