// Navigation beside raw Recast/Detour doing the same work in the same program.
//
//   Bake/Cold, Bake/Cached: the navigation mesh of a 200 × 200 m heightfield with 500 boxes,
//     built by Navigation::Bake with the cache emptied first, and again from the cache.
//   Agents/50, Agents/100: one 1/60 s update of 50 or 100 agents walking across that terrain;
//     both sides are timed turn by turn in one loop (isle_us, raw_us, ratio).
//     Isle: Navigation::Update (changed settings taken, the crowd update, objects moved and
//     turned). Detour: dtCrowd::update on the same mesh with the same agents.
#include <benchmark/benchmark.h>

#include "Paired.h"
#include "RawCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/math/Perlin.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/World.h"

namespace {

constexpr int kSamples = 201;
constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 600;  // ten seconds of walking: nobody arrives

// The same island as the physics benchmark: hills one sample a metre, 500 boxes as obstacles.
struct Island {
    World world;
    Navigation* navigation;
    Island() {
        Log::SetStderrEnabled(false);
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
        world.AddSubsystem(std::make_unique<PhysicsWorld>());
        navigation = &world.AddSubsystem(std::make_unique<Navigation>());
        std::vector<float> heights;
        for (int z = 0; z < kSamples; ++z)
            for (int x = 0; x < kSamples; ++x) {
                const float fx = static_cast<float>(x), fz = static_cast<float>(z);
                heights.push_back(12 * PerlinNoise(fx * 0.02f, fz * 0.02f) +
                                  2 * PerlinNoise(fx * 0.1f, fz * 0.1f));
            }
        SceneObject& land = world.CreateObject("Land");
        land.GetTransform().SetPosition(glm::vec3(-100, 0, -100));
        auto& terrain = land.AddComponent<TerrainCollider>();
        terrain.SetSize(glm::vec2(200, 200));
        terrain.SetHeights(kSamples, kSamples, heights);
        terrain.SetNavArea(NavMeshArea::Walkable);
        auto height = [&](float x, float z) {
            const int i = std::clamp(static_cast<int>(x + 100), 0, kSamples - 1);
            const int j = std::clamp(static_cast<int>(z + 100), 0, kSamples - 1);
            return heights[static_cast<size_t>(j * kSamples + i)];
        };
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-95, 95), size(1, 4);
        for (int i = 0; i < 500; ++i) {
            const glm::vec3 s(size(random), size(random), size(random));
            const float x = across(random), z = across(random);
            SceneObject& o = world.CreateObject("Box");
            o.GetTransform().SetPosition(glm::vec3(x, height(x, z) + s.y * 0.4f, z));
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize(s);
            box.SetNavArea(NavMeshArea::NotWalkable);
        }
    }
};

// Start and end points: agents cross the island from one side towards the other.
struct Routes {
    std::vector<glm::vec3> from, to;
    explicit Routes(int count) {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> along(-80, 80), side(60, 85);
        for (int i = 0; i < count; ++i) {
            const float s = i % 2 ? 1.0f : -1.0f;
            from.push_back({s * side(random), 0, along(random)});
            to.push_back({-s * side(random), 0, along(random)});
        }
    }
};

void BakeCold(benchmark::State& state) {
    Island island;
    for (auto _ : state) {
        island.navigation->ClearCache();
        if (!island.navigation->Bake()) state.SkipWithError("the bake failed");
    }
}

void BakeCached(benchmark::State& state) {
    Island island;
    island.navigation->Bake();
    for (auto _ : state) {
        island.navigation->Bake();
        if (!island.navigation->LastBakeWasCached()) state.SkipWithError("not from the cache");
    }
}

void Agents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Routes routes(count);

    Island island;
    island.navigation->Bake();
    std::vector<NavAgent*> agents;
    for (size_t i = 0; i < routes.from.size(); ++i) {
        glm::vec3 start;
        island.navigation->SamplePosition(routes.from[i] + glm::vec3(0, 8, 0), 20, start);
        SceneObject& o = island.world.CreateObject("Walker");
        o.GetTransform().SetPosition(start);
        agents.push_back(&o.AddComponent<NavAgent>());
        agents.back()->SetDestination(routes.to[i] + glm::vec3(0, 8, 0));
    }

    const NavGeometry geometry =
        NavGeometry::FromColliders(island.world.FindObjectsOfType<Collider>());
    NavMeshData data;
    std::string problem;
    NavMeshBuilder::Build(geometry, NavMeshSettings{}, data, problem);
    RawCrowd raw(data, count <= 64 ? 64 : 128);  // the capacity the engine has for as many agents
    for (size_t i = 0; i < routes.from.size(); ++i) {
        const dtCrowdAgentParams p = AgentParams(3.5f, 8);
        dtPolyRef ref;
        float start[3], end[3];
        raw.Nearest(routes.from[i] + glm::vec3(0, 8, 0), 20, ref, start);
        const int index = raw.crowd->addAgent(start, &p);
        float reach = 2;
        while (!raw.Nearest(routes.to[i] + glm::vec3(0, 8, 0), reach, ref, end)) reach *= 4;
        raw.crowd->requestMoveTarget(index, ref, end);
    }

    Paired(
        state, [&] { island.navigation->Update(kFrame); },
        [&] { raw.crowd->update(kFrame, nullptr); });
    int walking = 0, rawWalking = 0;
    for (NavAgent* a : agents) walking += glm::length(a->Velocity()) > 0.5f;
    for (int i = 0; i < raw.crowd->getAgentCount(); ++i) {
        const dtCrowdAgent* ag = raw.crowd->getAgent(i);
        rawWalking += ag->active && dtVlen(ag->vel) > 0.5f;
    }
    if (walking != count || rawWalking != count) state.SkipWithError("some agents stopped walking");
    state.counters["walking"] = walking;
}

}  // namespace

BENCHMARK(BakeCold)
    ->Name("Bake/Cold")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);
BENCHMARK(BakeCached)->Name("Bake/Cached")->Unit(benchmark::kMillisecond);
BENCHMARK(Agents)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(3);

BENCHMARK_MAIN();
