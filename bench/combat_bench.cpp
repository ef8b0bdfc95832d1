// Enemies on the shipped island beside raw DetourCrowd doing the same walking in the same program.
//
//   Enemies/50: one 1/60 s frame of the island with 50 enemies from the Enemy template, half of
//     them in sight of the player (chasing it as it walks a circle), half patrolling far away.
//     Isle: the whole frame of the game world (enemy sight tests and choices, physics, the
//     navigation update). Detour: the same agents on the same mesh, each given the same kind of
//     target (the player's place for the chasers, a new random point on arrival for the
//     patrollers) and one dtCrowd::update. Both sides are timed turn by turn (isle_us, raw_us,
//     ratio).
#include <benchmark/benchmark.h>

#include "Paired.h"
#include "RawCrowd.h"

#include <DetourCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "enemies/Enemy.h"
#include "game/GameSetup.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "player/PlayerHealth.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 600;
constexpr glm::vec3 kCentre(94, 22, 47);

glm::vec3 PlayerAt(int frame) {
    const float a = static_cast<float>(frame) * kFrame * 0.5f;
    return kCentre + glm::vec3(4 * std::cos(a), 0, 4 * std::sin(a));
}

// Where the enemies start: the first half within a few metres of the player, the rest 40 to
// 80 m away.
std::vector<glm::vec3> Starts(int count) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> angle(0, 6.2831853f), near(6, 9), far(40, 80);
    std::vector<glm::vec3> out;
    for (int i = 0; i < count; ++i) {
        const float a = angle(random), r = i < count / 2 ? near(random) : far(random);
        out.push_back(kCentre + glm::vec3(r * std::cos(a), 0, r * std::sin(a)));
    }
    return out;
}

struct Island {
    std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
    InputState input;
    World world;
    SceneObject* player = nullptr;
    int frame = 0;
    size_t enemies = 0;  // with the island's own
    explicit Island(const std::vector<glm::vec3>& starts) {
        Log::SetStderrEnabled(false);
        BindPrefs(store.get());
        Input::SetCurrent(&input);
        Random::Seed(1);
        SetUpGame(world);
        world.Scenes().LoadSceneNow("Island");
        player = world.Find("Player");
        const TemplateRef enemy{&Assets::Load<Template>("Enemy")};
        for (glm::vec3 p : starts) Clone(enemy, p, glm::quat(1, 0, 0, 0));
        enemies = world.FindObjectsOfType<Enemy>().size();
        Step();
    }
    ~Island() {
        Input::SetCurrent(nullptr);
        BindPrefs(nullptr);
    }
    void Step() {
        // The player walks a circle and does not die, so the chase goes on.
        player->GetTransform().SetPosition(PlayerAt(frame++));
        if (auto* h = player->GetComponent<PlayerHealth>()) h->currentHealth = 1e9f;
        input.BeginFrame(kFrame);
        world.Frame(kFrame);
    }
};

// The same enemies walked with Detour alone.
struct RawEnemies {
    RawCrowd raw;
    std::vector<glm::vec3> targets;
    std::vector<bool> chasing;
    std::mt19937 random{9};
    int frame = 0;
    RawEnemies(const NavMeshData& data, const std::vector<glm::vec3>& starts) : raw(data, 64) {
        const dtCrowdAgentParams p = AgentParams(3.5f, 12);
        for (size_t i = 0; i < starts.size(); ++i) {
            dtPolyRef ref;
            float at[3];
            raw.Nearest(starts[i], 4, ref, at);
            raw.crowd->addAgent(at, &p);
            targets.push_back(starts[i]);
            chasing.push_back(i < starts.size() / 2);
        }
    }
    void Target(int i, glm::vec3 p) {
        dtPolyRef ref;
        float at[3];
        if (raw.Nearest(p, 2, ref, at)) raw.crowd->requestMoveTarget(i, ref, at);
        targets[static_cast<size_t>(i)] = p;
    }
    void Step() {
        const glm::vec3 player = PlayerAt(frame++);
        std::uniform_real_distribution<float> offset(-8, 8);
        for (int i = 0; i < raw.crowd->getAgentCount(); ++i) {
            const float* pos = raw.crowd->getAgent(i)->npos;
            const glm::vec3 at(pos[0], pos[1], pos[2]);
            if (chasing[static_cast<size_t>(i)])
                Target(i, player);
            else if (glm::length(at - targets[static_cast<size_t>(i)]) < 1.5f)
                Target(i, at + glm::vec3(offset(random), 0, offset(random)));
        }
        raw.crowd->update(kFrame, nullptr);
    }
};

void Enemies(benchmark::State& state) {
    const std::vector<glm::vec3> starts = Starts(static_cast<int>(state.range(0)));
    Island island(starts);
    const NavGeometry geometry =
        NavGeometry::FromColliders(island.world.FindObjectsOfType<Collider>());
    NavMeshData data;
    std::string problem;
    NavMeshBuilder::Build(geometry, NavMeshSettings{}, data, problem);
    RawEnemies raw(data, starts);
    for (int i = 0; i < raw.raw.crowd->getAgentCount(); ++i)
        if (!raw.chasing[static_cast<size_t>(i)]) raw.Target(i, starts[static_cast<size_t>(i)]);

    Paired(
        state, [&] { island.Step(); }, [&] { raw.Step(); });

    int chasing = 0, walking = 0;
    for (Enemy* e : island.world.FindObjectsOfType<Enemy>()) {
        chasing += e->playerInSightRange;
        walking += e->agent && glm::length(e->agent->Velocity()) > 0.1f;
    }
    state.counters["chasing"] = chasing;
    state.counters["walking"] = walking;
    if (island.world.FindObjectsOfType<Enemy>().size() != island.enemies)
        state.SkipWithError("enemies went missing");
}

}  // namespace

BENCHMARK(Enemies)->Arg(50)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(3);

BENCHMARK_MAIN();
