// Enemies on the shipped island beside raw DetourCrowd doing the same walking in the same program.
//
//   Enemies/50: one 1/60 s frame of 50 enemies from the Enemy template on the island, half of
//     them in sight of the player (chasing it as it walks a circle), half patrolling far away.
//     Isle: the enemies' own work in a frame: every Enemy's tick (its sight and attack spheres
//     against the physics world, its choice, its destination) and the navigation update (the
//     agents' sync, dtCrowd::update, the objects put where their agents are). The rest of the
//     island's frame (the sea, the physics step that brings the moved colliders up to date) is
//     not the enemies' and runs untimed between turns.
//     Detour: the same agents on the same mesh making the same choices by distance: a chaser's
//     target follows the player (bent along the corridor when it moved less than a metre, as
//     the engine does), a patroller draws a point on the mesh within the walk range on arrival,
//     one in reach stops; then one dtCrowd::update. Both sides are timed turn by turn (isle_us,
//     raw_us, ratio) in the CPU time of the benchmark's thread, so that being put aside on a
//     busy machine counts for neither.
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
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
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
    size_t enemies = 0;          // with the island's own
    std::vector<glm::vec3> own;  // where the island's own enemies start
    explicit Island(const std::vector<glm::vec3>& starts) {
        Log::SetStderrEnabled(false);
        BindPrefs(store.get());
        Input::SetCurrent(&input);
        Random::Seed(1);
        SetUpGame(world);
        world.Scenes().LoadSceneNow("Island");
        player = world.Find("Player");
        for (Enemy* e : world.FindObjectsOfType<Enemy>())
            own.push_back(e->GetTransform().Position());
        const TemplateRef enemy{&Assets::Load<Template>("Enemy")};
        for (glm::vec3 p : starts) Clone(enemy, p, glm::quat(1, 0, 0, 0));
        enemies = world.FindObjectsOfType<Enemy>().size();
        Step();
        list = world.FindObjectsOfType<Enemy>();
        navigation = &Navigation::Get();
    }
    ~Island() {
        Input::SetCurrent(nullptr);
        BindPrefs(nullptr);
    }
    // The rest of the game's frame: the player walks a circle and does not die, so the chase
    // goes on, and the physics world sees where everyone is.
    void Around() {
        player->GetTransform().SetPosition(PlayerAt(frame++));
        if (auto* h = player->GetComponent<PlayerHealth>()) h->currentHealth = 1e9f;
        input.BeginFrame(kFrame);
        Physics::SyncTransforms();
    }
    void Step() {
        Around();
        world.Frame(kFrame);
    }
    // The enemies' part of a frame.
    void Enemies() {
        for (Enemy* e : list) e->Tick();
        navigation->Update(kFrame);
    }
    std::vector<Enemy*> list;
    Navigation* navigation = nullptr;
};

// The same enemies walked with Detour alone.
struct RawEnemies {
    RawCrowd raw;
    float sight, reach, range;
    std::vector<glm::vec3> walkPoints;
    std::vector<bool> hasWalkPoint, stopped;
    std::mt19937 random{9};
    int frame = 0;
    int count = 0;  // agents in the crowd (its first indices); getAgentCount is its capacity
    static constexpr float kPlayerRadius = 0.5f, kBaseOffset = 1;
    RawEnemies(const NavMeshData& data, const std::vector<glm::vec3>& starts, const Enemy& like)
        : raw(data, 64),
          sight(like.sightRange + kPlayerRadius),
          reach(like.attackRange + kPlayerRadius),
          range(like.walkPointRange) {
        const dtCrowdAgentParams p = AgentParams(3.5f, 12);
        for (glm::vec3 start : starts) {
            dtPolyRef ref;
            float at[3];
            raw.Nearest(start, 4, ref, at);
            if (raw.crowd->addAgent(at, &p) >= 0) ++count;
        }
        walkPoints.resize(starts.size());
        hasWalkPoint.assign(starts.size(), false);
        stopped.assign(starts.size(), false);
    }
    // A chaser's target: bent along the corridor when it moved only a little, else a new search.
    void Chase(int i, glm::vec3 p) {
        dtPolyRef ref;
        float at[3];
        if (!raw.Nearest(p, 2, ref, at)) return;
        stopped[static_cast<size_t>(i)] = false;
        dtCrowdAgent* ag = raw.crowd->getEditableAgent(i);
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist(ag->targetPos, at) < 1 &&
            ag->corridor.moveTargetPosition(at, raw.query, raw.crowd->getFilter(0))) {
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            return;
        }
        raw.crowd->requestMoveTarget(i, ref, at);
    }
    void Patrol(int i, glm::vec3 at) {
        const size_t k = static_cast<size_t>(i);
        if (hasWalkPoint[k] && glm::length(at - walkPoints[k]) < 1) hasWalkPoint[k] = false;
        if (hasWalkPoint[k] && !stopped[k]) return;
        if (!hasWalkPoint[k]) {
            std::uniform_real_distribution<float> offset(-range, range);
            const float dz = offset(random), dx = offset(random);
            dtPolyRef ref;
            float onMesh[3];
            if (!raw.Nearest(at + glm::vec3(dx, -kBaseOffset, dz), 2, ref, onMesh)) return;
            walkPoints[k] = glm::vec3(onMesh[0], onMesh[1] + kBaseOffset, onMesh[2]);
            hasWalkPoint[k] = true;
            raw.crowd->requestMoveTarget(i, ref, onMesh);
        }
        stopped[k] = false;
    }
    void Stop(int i) {
        if (stopped[static_cast<size_t>(i)]) return;
        raw.crowd->resetMoveTarget(i);
        stopped[static_cast<size_t>(i)] = true;
    }
    void Step() {
        const glm::vec3 player = PlayerAt(frame++);
        for (int i = 0; i < count; ++i) {
            const float* pos = raw.crowd->getAgent(i)->npos;
            const glm::vec3 at(pos[0], pos[1] + kBaseOffset, pos[2]);
            const float d = glm::length(at - player);
            if (d < reach)
                Stop(i);
            else if (d < sight)
                Chase(i, player);
            else
                Patrol(i, at);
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
    // The raw crowd walks the island's own enemies too.
    std::vector<glm::vec3> all = island.own;
    all.insert(all.end(), starts.begin(), starts.end());
    RawEnemies raw(data, all, *island.list.back());

    PairedOn<ThreadCpuClock>(
        state, [&] { island.Around(); }, [&] { island.Enemies(); }, [&] { raw.Step(); });

    int chasing = 0, walking = 0;
    for (Enemy* e : island.world.FindObjectsOfType<Enemy>()) {
        chasing += e->playerInSightRange;
        walking += e->agent && glm::length(e->agent->Velocity()) > 0.1f;
    }
    int rawChasing = 0;
    for (int i = 0; i < raw.count; ++i) {
        const float* p = raw.raw.crowd->getAgent(i)->npos;
        const float d = glm::length(glm::vec3(p[0], p[1] + 1, p[2]) - PlayerAt(raw.frame));
        rawChasing += d < raw.sight;
    }
    state.counters["chasing"] = chasing;
    state.counters["raw_chasing"] = rawChasing;
    state.counters["walking"] = walking;
    if (island.world.FindObjectsOfType<Enemy>().size() != island.enemies)
        state.SkipWithError("enemies went missing");
}

}  // namespace

BENCHMARK(Enemies)->Arg(50)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(3);

BENCHMARK_MAIN();
