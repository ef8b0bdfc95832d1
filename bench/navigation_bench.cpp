// Navigation beside raw Recast/Detour doing the same work in the same program.
//
//   Bake/Cold, Bake/Cached, Bake/Disk: the navigation mesh of a 200 × 200 m heightfield with
//     500 boxes, built by Navigation::Bake with the cache emptied first, again from the cache in
//     memory, and from the cache folder (as the next launch would).
//   Agents/50, Agents/100: one 1/60 s update of 50 or 100 agents walking across that terrain;
//     both sides are timed turn by turn in one loop (isle_us, raw_us, ratio).
//     Isle: Navigation::Update (changed settings taken, the crowd update, objects moved and
//     turned). Detour: dtCrowd::update on the same mesh with the same agents.
//   PathQuery: one path across the island a turn, from 200 pairs of points on the mesh, paired
//     the same way. Isle: Navigation::CalculatePath. Detour: the same calls on the same mesh,
//     dtNavMeshQuery::findNearestPoly for both ends, findPath, closestPointOnPoly when the end
//     is out of reach, findStraightPath, the corners copied out.
#include <benchmark/benchmark.h>

#include "Paired.h"
#include "RawCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/math/Perlin.h"
#include "platform/navigation/CrowdAvoidance.h"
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
            return heights[static_cast<size_t>(j) * kSamples + static_cast<size_t>(i)];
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

// A launch after the first: the mesh read back from the cache folder.
void BakeFromDisk(benchmark::State& state) {
    Island island;
    const auto folder = std::filesystem::temp_directory_path() / "isle-bench-navmesh";
    std::filesystem::remove_all(folder);
    island.navigation->SetCacheFolder(folder);
    island.navigation->Bake();
    for (auto _ : state) {
        island.navigation->ClearCache();
        island.navigation->Bake();
        if (island.navigation->LastMeshSource() != Navigation::MeshSource::Disk)
            state.SkipWithError("not from the disk");
    }
    std::filesystem::remove_all(folder);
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

// What CalculatePath does, written straight on Detour.
int RawPath(const RawCrowd& raw, const dtQueryFilter& filter, glm::vec3 from, glm::vec3 to,
            std::vector<dtPolyRef>& polys, std::vector<float>& corners,
            std::vector<glm::vec3>& out) {
    constexpr int kMaxPolys = 512, kMaxCorners = 256;
    out.clear();
    const glm::vec3 reach = Navigation::kPathReach;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(raw.query->findNearestPoly(&from.x, &reach.x, &filter, &startRef, start)) ||
        !startRef ||
        dtStatusFailed(raw.query->findNearestPoly(&to.x, &reach.x, &filter, &endRef, end)) ||
        !endRef)
        return 0;
    int polyCount = 0;
    if (dtStatusFailed(raw.query->findPath(startRef, endRef, start, end, &filter, polys.data(),
                                           &polyCount, kMaxPolys)) ||
        polyCount == 0)
        return 0;
    if (polys[static_cast<size_t>(polyCount) - 1] != endRef) {
        float nearest[3];
        if (dtStatusFailed(raw.query->closestPointOnPoly(polys[static_cast<size_t>(polyCount) - 1],
                                                         end, nearest, nullptr)))
            return 0;
        dtVcopy(end, nearest);
    }
    int cornerCount = 0;
    raw.query->findStraightPath(start, end, polys.data(), polyCount, corners.data(), nullptr,
                                nullptr, &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        out.emplace_back(corners[static_cast<size_t>(i) * 3],
                         corners[static_cast<size_t>(i) * 3 + 1],
                         corners[static_cast<size_t>(i) * 3 + 2]);
    return cornerCount;
}

void PathQuery(benchmark::State& state) {
    constexpr int kPairs = 200;
    const Routes routes(kPairs);
    Island island;
    island.navigation->Bake();
    // Points on the mesh, a little above it, as a caller standing there would give them.
    std::vector<glm::vec3> from, to;
    for (int i = 0; i < kPairs; ++i) {
        glm::vec3 a, b;
        if (!island.navigation->SamplePosition(
                routes.from[static_cast<size_t>(i)] + glm::vec3(0, 8, 0), 20, a) ||
            !island.navigation->SamplePosition(
                routes.to[static_cast<size_t>(i)] + glm::vec3(0, 8, 0), 20, b))
            continue;
        from.push_back(a + glm::vec3(0, 0.5f, 0));
        to.push_back(b + glm::vec3(0, 0.5f, 0));
    }

    const NavGeometry geometry =
        NavGeometry::FromColliders(island.world.FindObjectsOfType<Collider>());
    NavMeshData data;
    std::string problem;
    NavMeshBuilder::Build(geometry, NavMeshSettings{}, data, problem);
    const RawCrowd raw(data, 1);
    dtQueryFilter filter;
    filter.setIncludeFlags(1);
    filter.setExcludeFlags(0);
    std::vector<dtPolyRef> polys(512);
    std::vector<float> corners(size_t{256} * 3);
    std::vector<glm::vec3> rawCorners;

    NavPath path;
    size_t isleNext = 0, rawNext = 0;
    int64_t isleCorners = 0, rawCornerTotal = 0;
    Paired(
        state,
        [&] {
            island.navigation->CalculatePath(from[isleNext], to[isleNext], path);
            isleCorners += static_cast<int64_t>(path.corners.size());
            isleNext = (isleNext + 1) % from.size();
        },
        [&] {
            rawCornerTotal +=
                RawPath(raw, filter, from[rawNext], to[rawNext], polys, corners, rawCorners);
            rawNext = (rawNext + 1) % from.size();
        });
    if (isleCorners != rawCornerTotal || isleCorners == 0)
        state.SkipWithError("the two sides found different paths");
    state.counters["pairs"] = static_cast<double>(from.size());
    state.counters["corners"] =
        static_cast<double>(isleCorners) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BakeCold)
    ->Name("Bake/Cold")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);
BENCHMARK(BakeCached)->Name("Bake/Cached")->Unit(benchmark::kMillisecond);
BENCHMARK(BakeFromDisk)->Name("Bake/Disk")->Unit(benchmark::kMillisecond);
BENCHMARK(Agents)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(3);

BENCHMARK(PathQuery)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);

BENCHMARK_MAIN();
