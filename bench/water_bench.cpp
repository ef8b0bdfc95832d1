// The sea and the floating bodies beside a reference doing the same work in the same program.
//
// Each benchmark times both sides turn by turn in one loop and reports isle_us, raw_us and ratio.
//
//   Grid/D: the heights of a (D + 1)² grid with four octaves of drifting noise on one core.
//     Isle: Waves::UpdateHeights (the noise a row at a time, AVX2 where the processor has it).
//     stb: the same loops, the same arguments and the same sums with stb_perlin_noise3 per
//          vertex and octave. ns_per_vertex_octave is Isle's time over (D + 1)² · 4.
//   Frame/D: a whole sea frame (heights, normals, the mesh marked changed).
//     Isle: as the game runs it (the worker pool from Waves::kParallelVertices on, so one core
//     up to D = 256). Reference: the same on one core.
//   FrameSpread/D: the same frame always on the worker pool (heights and normals in one job)
//     beside one core.
//   Normals/D: the grid's normals. Isle: Waves' per-vertex gather. Reference:
//     Mesh::RecalculateNormals over the same triangles.
//   Height: 1000 height queries. Isle: Waves::GetHeight. Reference: the same weighting written
//     straight over the vertex array, with no transform to ask.
//   FloatPoints: the heights under the float points of a boat and four crates (four points
//     each, as on the Island's sea), a fresh sea frame each time. Isle: one Waves::GetHeights
//     per body. Reference: per point, each of its four corners' octaves summed with PerlinNoise
//     and std::cos and blended as DirectHeight does, with nothing shared or kept.
//   Floating: one physics step of the boat and 20 crates on a still sea. Isle: with their
//     WaterFloat. Reference: the same bodies in the same world with floating switched off and
//     the engine's gravity on.
#include <benchmark/benchmark.h>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

#include "Paired.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "game/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/World.h"
#include "water/WaterFloat.h"
#include "water/Waves.h"

namespace {

// The sea's kind of stack; without the swell every octave is plain drifting noise.
std::vector<Octave> FourOctaves(bool swell) {
    std::vector<Octave> o(4);
    o[0].speed = {1.2f, 0.6f};
    o[0].scale = {4, 4};
    o[0].height = 0.5f;
    o[1].speed = {0.4f, 1.0f};
    o[1].scale = {9, 7};
    o[1].height = 0.2f;
    o[2].speed = {1.5f, 0};
    o[2].scale = {5, 5};
    o[2].height = 0.08f;
    o[2].alternate = swell;
    o[3].speed = {-2, 1};
    o[3].scale = {23, 19};
    o[3].height = 0.03f;
    return o;
}

struct Sea {
    World world;
    Waves* waves = nullptr;
    explicit Sea(int dimension, bool swell = true) {
        Log::SetStderrEnabled(false);
        SetUpGame(world);
        SceneObject& o = world.CreateObject("Sea");
        waves = &o.AddComponent<Waves>();
        waves->Dimension = dimension;
        waves->Octaves = FourOctaves(swell);
        world.Frame(1.0 / 60);     // builds the mesh
        waves->SetEnabled(false);  // from now on the benchmark drives it
    }
};

// The stb side of Grid: Waves' loops with stb's noise.
void StbHeights(const Waves& w, std::vector<float>& heights, float t) {
    const int n = w.Dimension + 1;
    const float d = static_cast<float>(w.Dimension);
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z) {
            float y = 0;
            const float xf = static_cast<float>(x), zf = static_cast<float>(z);
            for (const Octave& o : w.Octaves) {
                if (o.alternate) {
                    const float p =
                        stb_perlin_noise3(xf * o.scale.x / d, zf * o.scale.y / d, 0, 0, 0, 0) *
                            0.5f +
                        0.5f;
                    y += std::cos(2.0f * 3.1415927f * p + glm::length(o.speed) * t) * o.height;
                } else {
                    const float p =
                        stb_perlin_noise3((xf * o.scale.x + t * o.speed.x) / d,
                                          (zf * o.scale.y + t * o.speed.y) / d, 0, 0, 0, 0) *
                            0.5f +
                        0.5f;
                    y += (p - 0.5f) * o.height;
                }
            }
            heights[static_cast<size_t>(x) * n + static_cast<size_t>(z)] = y;
        }
}

void Grid(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)), false);
    Waves& w = *sea.waves;
    w.threading = Waves::Threading::OneCore;
    std::vector<float> heights(w.mesh->vertices.size());
    float t = 0;
    Paired(
        state,
        [&] {
            w.UpdateHeights(t += 0.016f);
            benchmark::DoNotOptimize(w.mesh->vertices.data());
        },
        [&] {
            StbHeights(w, heights, t);
            benchmark::DoNotOptimize(heights.data());
        });
    const double work = static_cast<double>(heights.size()) * 4;
    state.counters["ns_per_vertex_octave"] = state.counters["isle_us"] * 1000 / work;
    state.counters["stb_ns_per_vertex_octave"] = state.counters["raw_us"] * 1000 / work;
}
BENCHMARK(Grid)->Arg(10)->Arg(100)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

// A whole sea frame with `threading` beside the same frame on one core, turn by turn.
void FrameBesideOneCore(benchmark::State& state, Waves::Threading threading) {
    Sea sea(static_cast<int>(state.range(0)));
    Waves& w = *sea.waves;
    float t = 0;
    Paired(
        state,
        [&] {
            w.threading = threading;
            w.Animate(t += 0.016f);
        },
        [&] {
            w.threading = Waves::Threading::OneCore;
            w.Animate(t);
        });
}

void Frame(benchmark::State& state) {
    FrameBesideOneCore(state, Waves::Threading::Auto);
}
BENCHMARK(Frame)->Arg(10)->Arg(100)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void FrameSpread(benchmark::State& state) {
    FrameBesideOneCore(state, Waves::Threading::AllCores);
}
BENCHMARK(FrameSpread)->Arg(100)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void Normals(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)));
    Waves& w = *sea.waves;
    w.threading = Waves::Threading::OneCore;
    w.UpdateHeights(2.5f);
    Paired(
        state, [&] { w.UpdateNormals(); }, [&] { w.mesh->RecalculateNormals(); });
    state.counters["ns_per_vertex"] =
        state.counters["isle_us"] * 1000 / static_cast<double>(w.mesh->vertices.size());
    state.counters["mesh_ns_per_vertex"] =
        state.counters["raw_us"] * 1000 / static_cast<double>(w.mesh->vertices.size());
}
BENCHMARK(Normals)->Arg(100)->Arg(256)->Unit(benchmark::kMicrosecond);

// The four corners' heights blended by inverse distance, `height(x, z)` giving a corner's.
template <class Height>
float Blend(float d, float lx, float lz, Height height) {
    const float x1 = std::clamp(std::floor(lx), 0.0f, d), z1 = std::clamp(std::floor(lz), 0.0f, d);
    const float x2 = std::clamp(std::ceil(lx), 0.0f, d), z2 = std::clamp(std::ceil(lz), 0.0f, d);
    const float dA = std::hypot(lx - x1, lz - z1), dB = std::hypot(lx - x1, lz - z2);
    const float dC = std::hypot(lx - x2, lz - z1), dD = std::hypot(lx - x2, lz - z2);
    constexpr float eps = std::numeric_limits<float>::denorm_min();
    const float m = std::max(std::max(dA, dB), std::max(dC, dD)) + eps;
    return ((m - dA) * height(x1, z1) + (m - dB) * height(x1, z2) + (m - dC) * height(x2, z1) +
            (m - dD) * height(x2, z2)) /
           (4 * m - dA - dB - dC - dD + eps);
}

float DirectHeight(const std::vector<Vector3>& v, int dim, float lx, float lz) {
    return Blend(static_cast<float>(dim), lx, lz, [&](float x, float z) {
        return v[static_cast<size_t>(x) * static_cast<size_t>(dim + 1) + static_cast<size_t>(z)].y;
    });
}

void Height(benchmark::State& state) {
    Sea sea(100);
    Waves& w = *sea.waves;
    w.Animate(1.5f);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(-5.0f, 105.0f);
    std::vector<Vector3> points(1000);
    for (Vector3& p : points) p = Vector3(at(random), 0.0f, at(random));
    Paired(
        state,
        [&] {
            float sum = 0;
            for (const Vector3& p : points) sum += w.GetHeight(p);
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            float sum = 0;
            for (const Vector3& p : points) sum += DirectHeight(w.mesh->vertices, 100, p.x, p.z);
            benchmark::DoNotOptimize(sum);
        });
    state.counters["ns_per_query"] = state.counters["isle_us"];  // 1000 queries: µs → ns each
}
BENCHMARK(Height)->Unit(benchmark::kMicrosecond);

// The Island's sea: two drifting octaves and a swell over a still pattern.
std::vector<Octave> IslandOctaves() {
    std::vector<Octave> o = FourOctaves(true);
    o.pop_back();
    return o;
}

float VertexHeight(const Waves& w, int x, int z, float t) {
    const float d = static_cast<float>(w.Dimension);
    const float xf = static_cast<float>(x), zf = static_cast<float>(z);
    float y = 0;
    for (const Octave& o : w.Octaves) {
        if (o.alternate) {
            const float p = PerlinNoise(xf * o.scale.x / d, zf * o.scale.y / d);
            y += std::cos(2.0f * 3.1415927f * p + glm::length(o.speed) * t) * o.height;
        } else {
            y += (PerlinNoise((xf * o.scale.x + t * o.speed.x) / d,
                              (zf * o.scale.y + t * o.speed.y) / d) -
                  0.5f) *
                 o.height;
        }
    }
    return y;
}

float FormulaHeight(const Waves& w, Vector3 at, float t) {
    return Blend(static_cast<float>(w.Dimension), at.x, at.z, [&](float x, float z) {
        return VertexHeight(w, static_cast<int>(x), static_cast<int>(z), t);
    });
}

void FloatPoints(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    SetUpGame(world);
    Waves& w = world.CreateObject("Sea").AddComponent<Waves>();
    w.Dimension = 80;
    w.Octaves = IslandOctaves();
    world.Frame(1.0 / 60);
    w.SetEnabled(false);
    // A boat turned a little and four crates, their points as the scene places them.
    std::vector<std::vector<Vector3>> bodies;
    auto body = [&](Vector3 at, float halfX, float halfZ, float turn) {
        std::vector<Vector3> points;
        for (Vector3 corner : {Vector3(-halfX, 0, -halfZ), Vector3(halfX, 0, -halfZ),
                               Vector3(halfX, 0, halfZ), Vector3(-halfX, 0, halfZ)})
            points.push_back(at + glm::angleAxis(turn, Vector3(0, 1, 0)) * corner);
        bodies.push_back(points);
    };
    body({3.2f, 0, 36.4f}, 0.6f, 1.2f, 1.7f);
    for (int i = 0; i < 4; ++i)
        body({25.3f + 1.7f * static_cast<float>(i), 0, 20.6f + 0.9f * static_cast<float>(i)}, 0.4f,
             0.4f, 0.3f * static_cast<float>(i));
    float t = 0;
    float heights[4];
    PairedOn<std::chrono::steady_clock>(
        state, [&] { w.Advance(t += 0.02f); },
        [&] {
            for (const auto& points : bodies) {
                w.GetHeights(points.data(), points.size(), heights);
                benchmark::DoNotOptimize(heights);
            }
        },
        [&] {
            for (const auto& points : bodies) {
                for (std::size_t i = 0; i < points.size(); ++i)
                    heights[i] = FormulaHeight(w, points[i], t);
                benchmark::DoNotOptimize(heights);
            }
        });
}
BENCHMARK(FloatPoints)->Unit(benchmark::kMicrosecond);

void Floating(benchmark::State& state) {
    Sea sea(60);
    World& world = sea.world;
    sea.waves->GetTransform().SetPosition({-30, 0, -30});
    sea.waves->Animate(1.0f);  // a still sea with waves on it
    std::vector<WaterFloat*> floats;
    auto body = [&](const char* name, Vector3 at, Vector3 size) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetSize(size);
        o.AddComponent<RigidBody>();
        o.SetActive(false);
        WaterFloat& f = o.AddComponent<WaterFloat>();
        for (float sx : {-0.45f, 0.45f})
            for (float sz : {-0.45f, 0.45f}) {
                SceneObject& p = world.CreateObject("Point", &o);
                p.GetTransform().SetLocalPosition(Vector3(sx * size.x, 0, sz * size.z));
                f.FloatPoints.push_back(&p.GetTransform());
            }
        o.SetActive(true);
        floats.push_back(&f);
    };
    body("Boat", {0, 0.5f, 0}, {1.4f, 0.5f, 3});
    for (int i = 0; i < 20; ++i)
        body("Crate", {-20 + 2.0f * static_cast<float>(i), 1, 8 + static_cast<float>(i % 3)},
             {0.8f, 0.8f, 0.8f});
    for (int i = 0; i < 200; ++i) world.Frame(0.02);  // they settle
    auto floating = [&](bool on) {
        for (WaterFloat* f : floats) {
            f->SetEnabled(on);
            f->rb->SetUseGravity(!on);
        }
    };
    Paired(
        state,
        [&] {
            floating(true);
            world.Frame(0.02);
        },
        [&] {
            floating(false);
            world.Frame(0.02);
        });
}
BENCHMARK(Floating)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
