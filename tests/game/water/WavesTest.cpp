#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "WaterFixture.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/math/Perlin.h"
#include "water/WaveRows.h"

namespace {

Octave Layer(Vector2 speed, Vector2 scale, float height, bool alternate = false) {
    Octave o;
    o.speed = speed;
    o.scale = scale;
    o.height = height;
    o.alternate = alternate;
    return o;
}

}  // namespace

TEST_F(WaterTest, TheMeshIsTheGridWithItsDegenerateSlotsAndMirroredUVs) {
    Waves& w = Sea(3);
    w.UVScale = 2;
    Frame();
    ASSERT_TRUE(w.mesh);
    const Mesh& m = *w.mesh;
    EXPECT_EQ(m.name, "Sea");
    ASSERT_EQ(m.vertices.size(), 16u);
    EXPECT_EQ(m.vertices[w.index(2, 1)], Vector3(2, 0, 1));
    ASSERT_EQ(m.triangles.size(), 96u);
    // Cell (1, 2): index 6, its six slots from 36.
    const std::vector<uint32_t> cell(m.triangles.begin() + 36, m.triangles.begin() + 42);
    EXPECT_EQ(cell, (std::vector<uint32_t>{6, 11, 10, 6, 7, 11}));
    for (int x = 0; x <= 3; ++x)
        for (int z = 0; z <= 3; ++z) {
            if (x < 3 && z < 3) continue;
            for (int k = 0; k < 6; ++k) {
                ASSERT_EQ(m.triangles[w.index(x, z) * 6 + k], 0u) << x << " " << z;
            }
        }
    // Both triangles of a cell face up.
    for (size_t t = 0; t < size_t{6} * 4; t += 3) {
        const uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        if (a == b) continue;
        EXPECT_GT(glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]).y, 0);
    }
    // u over x = 0 … 3 with a repeat of two cells: forward, then mirrored back.
    const float u[] = {0, 0.5f, 1, 0.5f};
    for (int x = 0; x <= 3; ++x) EXPECT_FLOAT_EQ(m.uv[w.index(x, 1)].x, u[x]);
    EXPECT_FLOAT_EQ(m.uv[w.index(1, 3)].y, 0.5f);
    EXPECT_EQ(m.normals[w.index(1, 1)], Vector3(0, 1, 0));
    EXPECT_EQ(m.bounds.max, Vector3(3, 0, 3));
    ASSERT_NE(w.GetObject().GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(w.GetObject().GetComponent<MeshFilter>()->mesh.Get(), w.mesh.get());
    EXPECT_EQ(w.index(2.9f, 1.99f), w.index(2, 1));
}

TEST_F(WaterTest, WithoutOctavesTheSeaIsFlat) {
    Waves& w = Sea(8, {5, 3, 5});
    Run(0.5);
    for (const Vector3& v : w.mesh->vertices) ASSERT_EQ(v.y, 0);
    for (Vector3 p : {Vector3(7.3f, 50, 9.1f), Vector3(-100, 0, 2), Vector3(6, 0, 6)})
        EXPECT_EQ(w.GetHeight(p), 0);
}

TEST_F(WaterTest, TheHeightWeighsTheFourCornersByDistance) {
    Waves& w = Sea(4, {10, 7, 20});
    Frame();
    w.mesh->CatchUp();  // the frame's rows worked out, so the edits below stand
    std::vector<Vector3>& v = w.mesh->vertices;
    auto h = [&](int x, int z) -> float& { return v[w.index(x, z)].y; };
    h(1, 2) = 1;  // A
    h(1, 3) = 2;  // B
    h(2, 2) = 3;  // C
    h(2, 3) = 4;  // D
    auto expected = [&](float lx, float lz, float a, float b, float c, float d, float sy = 1) {
        const float cx[] = {std::floor(lx), std::floor(lx), std::ceil(lx), std::ceil(lx)};
        const float cz[] = {std::floor(lz), std::ceil(lz), std::floor(lz), std::ceil(lz)};
        const float hs[] = {a, b, c, d};
        float dist[4], m = 0;
        for (int i = 0; i < 4; ++i) {
            dist[i] =
                std::hypot(lx - std::clamp(cx[i], 0.0f, 4.0f), lz - std::clamp(cz[i], 0.0f, 4.0f));
            m = std::max(m, dist[i]);
        }
        float num = 0, den = 0;
        for (int i = 0; i < 4; ++i) {
            num += (m - dist[i]) * hs[i];
            den += m - dist[i];
        }
        return num * sy / den;
    };
    // Inside a cell; the query's own height does not matter.
    EXPECT_NEAR(w.GetHeight({11.25f, -40, 22.5f}), expected(1.25f, 2.5f, 1, 2, 3, 4), 1e-5);
    EXPECT_NEAR(w.GetHeight({11.9f, 3, 22.1f}), expected(1.9f, 2.1f, 1, 2, 3, 4), 1e-5);
    // An integer lx: the corner pairs coincide and the same formula holds.
    EXPECT_NEAR(w.GetHeight({12, 0, 22.25f}), expected(2, 2.25f, 3, 4, 3, 4), 1e-5);
    EXPECT_NEAR(w.GetHeight({12, 0, 22.25f}), 3, 1e-5);  // the nearer pair alone
    // Outside the grid the corners clamp to the edge but the distances stay true.
    h(4, 2) = 6;
    h(4, 3) = 8;
    EXPECT_NEAR(w.GetHeight({19, 0, 22.75f}), expected(9, 2.75f, 6, 8, 6, 8), 1e-5);
    // On a vertex every distance is 0 and the division still has a divisor.
    EXPECT_TRUE(std::isfinite(w.GetHeight({11, 0, 22})));
    // The sea's vertical scale scales the answer; its height above the world does not count.
    const float at = w.GetHeight({11.25f, 0, 22.5f});
    w.GetTransform().SetLocalScale({1, 2, 1});
    EXPECT_NEAR(w.GetHeight({11.25f, 0, 22.5f}), 2 * at, 1e-5);
    w.GetTransform().SetPosition({10, 500, 20});
    EXPECT_NEAR(w.GetHeight({11.25f, 0, 22.5f}), 2 * at, 1e-5);
    // A horizontal scale stretches the grid.
    w.GetTransform().SetLocalScale({2, 1, 2});
    EXPECT_NEAR(w.GetHeight({12.5f, 0, 25}), at, 1e-5);
}

TEST_F(WaterTest, OctavesMoveTheSeaAndTheAlternateModeSwellsInPlace) {
    Waves& w = Sea(16);
    Frame();
    auto heights = [&](float t) {
        w.Animate(t);
        std::vector<float> out;
        for (const Vector3& v : w.mesh->vertices) out.push_back(v.y);
        return out;
    };
    // Alternate with no speed: still, and not flat.
    w.Octaves = {Layer({0, 0}, {3, 2}, 0.5f, true)};
    const std::vector<float> still = heights(0);
    EXPECT_EQ(heights(7.5f), still);
    EXPECT_NE(*std::max_element(still.begin(), still.end()), 0);
    const float p = PerlinNoise(5 * 3 / 16.0f, 9 * 2 / 16.0f);
    EXPECT_NEAR(still[w.index(5, 9)], std::cos(2 * 3.1415927f * p) * 0.5f, 1e-6);
    // Alternate with a speed: the whole relief swells with the length of the speed.
    w.Octaves = {Layer({3, 4}, {3, 2}, 0.5f, true)};
    EXPECT_NEAR(heights(0.2f)[w.index(5, 9)], std::cos(2 * 3.1415927f * p + 5 * 0.2f) * 0.5f, 1e-5);
    // The normal mode drifts the noise and centres it on 0.
    w.Octaves = {Layer({1, 0}, {4, 4}, 2), Layer({0, 2}, {8, 8}, 0.5f)};
    const std::vector<float> a = heights(1), b = heights(2);
    EXPECT_NE(a, b);
    const float n0 = PerlinNoise((3 * 4 + 1.0f) / 16, (7 * 4.0f) / 16);
    const float n1 = PerlinNoise((3 * 8.0f) / 16, (7 * 8 + 2.0f) / 16);
    EXPECT_NEAR(a[w.index(3, 7)], (n0 - 0.5f) * 2 + (n1 - 0.5f) * 0.5f, 1e-6);
    // Normals follow the slope.
    for (const Vector3& n : w.mesh->normals) ASSERT_NEAR(glm::length(n), 1, 1e-5);
}

TEST_F(WaterTest, ALargeSeaOnAllCoresIsTheSameAsOnOne) {
    Waves& w = Sea(150);
    w.Octaves = {Layer({1, 0.5f}, {4, 4}, 2), Layer({0.2f, 1}, {9, 7}, 0.7f),
                 Layer({1, 1}, {20, 20}, 0.2f, true), Layer({-2, 1}, {40, 35}, 0.05f)};
    Frame();
    w.threading = Waves::Threading::OneCore;
    w.Animate(3.25f);
    const std::vector<Vector3> vertices = w.mesh->vertices, normals = w.mesh->normals;
    w.Animate(0);
    w.threading = Waves::Threading::AllCores;
    w.Animate(3.25f);
    ASSERT_EQ(std::memcmp(vertices.data(), w.mesh->vertices.data(), vertices.size() * 12), 0);
    ASSERT_EQ(std::memcmp(normals.data(), w.mesh->normals.data(), normals.size() * 12), 0);
    // The grid's own normals are the mesh's usual ones, summed in another order.
    w.mesh->RecalculateNormals();
    for (size_t i = 0; i < normals.size(); ++i)
        ASSERT_NEAR(glm::distance(normals[i], w.mesh->normals[i]), 0, 1e-5) << i;
}

// A played frame works out a row's heights when something first reads them and leaves the
// drawing (the rest of the rows, the normals, the upload mark) to whoever pulls the mesh, with
// the same bits as a whole frame, on one core or many.
TEST_F(WaterTest, APlayedFrameWorksOutOnlyWhatIsRead) {
    for (Waves::Threading threading : {Waves::Threading::OneCore, Waves::Threading::AllCores}) {
        Waves& w = Sea(40);
        w.threading = threading;
        w.Octaves = {Layer({1, 0.5f}, {4, 4}, 2), Layer({1, 1}, {20, 20}, 0.2f, true)};
        Frame();
        w.Animate(2.5f);
        const std::vector<Vector3> vertices = w.mesh->vertices, normals = w.mesh->normals;
        const Vector3 points[] = {{7.3f, 0, 11.6f}, {39.5f, 0, 0.25f}, {-3, 0, 50}};
        std::vector<float> heights;
        for (Vector3 p : points) heights.push_back(w.GetHeight(p));
        w.Animate(0);
        const std::vector<Vector3> stale = w.mesh->vertices, oldNormals = w.mesh->normals;
        const std::uint64_t version = w.mesh->Version();

        w.Advance(1);
        w.Advance(2.5f);
        EXPECT_TRUE(w.DrawingBehind());
        // A batch, with a point twice and one off the grid's numbers, reads what single
        // queries of a whole frame read.
        const Vector3 batch[] = {points[0],
                                 points[1],
                                 points[0],
                                 {std::numeric_limits<float>::quiet_NaN(), 0, 1},
                                 points[2]};
        float batched[5] = {-1, -1, -1, -1, -1};
        w.GetHeights(batch, 5, batched);
        EXPECT_EQ(batched[0], heights[0]);
        EXPECT_EQ(batched[1], heights[1]);
        EXPECT_EQ(batched[2], heights[0]);
        EXPECT_EQ(batched[3], 0);
        EXPECT_EQ(batched[4], heights[2]);
        for (size_t i = 0; i < heights.size(); ++i) EXPECT_EQ(w.GetHeight(points[i]), heights[i]);
        // Only the vertices the queries weigh have moved on: rows 7 and 8 at columns 11 and
        // 12 but the farthest, (8, 11), whose weight is 0; rows 39 and 40 at 0 (the two at 1 are
        // equally far, both of weight 0); and (clamped to the corner) row 0 at 40, where every
        // weight is 0 and the sum is worked out in full.
        for (int x = 0; x <= 40; ++x)
            for (int z = 0; z <= 40; ++z) {
                const bool read = (x == 7 && (z == 11 || z == 12)) || (x == 8 && z == 12) ||
                                  ((x == 39 || x == 40) && z == 0) || (x == 0 && z == 40);
                const size_t at = static_cast<size_t>(w.index(x, z));
                ASSERT_EQ(w.mesh->vertices[at].y, read ? vertices[at].y : stale[at].y)
                    << x << " " << z;
            }
        EXPECT_EQ(w.mesh->Version(), version);
        ASSERT_EQ(std::memcmp(oldNormals.data(), w.mesh->normals.data(), normals.size() * 12), 0);

        // Two frames behind, one catch-up and one upload mark.
        w.mesh->CatchUp();
        w.mesh->CatchUp();
        EXPECT_FALSE(w.DrawingBehind());
        EXPECT_EQ(w.mesh->Version(), version + 1);
        ASSERT_EQ(std::memcmp(vertices.data(), w.mesh->vertices.data(), vertices.size() * 12), 0);
        ASSERT_EQ(std::memcmp(normals.data(), w.mesh->normals.data(), normals.size() * 12), 0);
        // A frame nobody queried, pulled whole.
        w.Animate(0);
        w.Advance(2.5f);
        w.mesh->CatchUp();
        ASSERT_EQ(std::memcmp(vertices.data(), w.mesh->vertices.data(), vertices.size() * 12), 0);
        ASSERT_EQ(std::memcmp(normals.data(), w.mesh->normals.data(), normals.size() * 12), 0);
        world.Destroy(w.GetObject());
        Frame();
    }
}

// Queries work out only the vertices they weigh (not a corner of weight 0, whose height adds
// nothing while every height is finite) and keep a still octave's noise across frames, yet
// every answer is the blend of all four corners of the whole frame's grid, bit for bit: on
// lattice points, on the lines between them, off the grid, after a still octave's scale
// changed, and on a sea whose heights are not finite.
TEST_F(WaterTest, QueriesGiveTheWholeFramesBlendBitForBit) {
    Waves& w = Sea(12);
    w.Octaves = {Layer({1, 0.5f}, {4, 4}, 2), Layer({1, 1}, {20, 20}, 0.2f, true),
                 Layer({-2, 1}, {9, 7}, 0.5f)};
    Frame();
    std::vector<Vector3> points = {{3, 0, 4},      {3.5f, 0, 4.25f}, {3.5f, 0, 4.5f},
                                   {12, 0, 5.5f},  {-3, 0, 50},      {0.25f, 0, 0.75f},
                                   {11.9f, 0, 12}, {6.5f, 0, 6.5f}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-2.0f, 14.0f);
    for (int i = 0; i < 40; ++i) points.emplace_back(at(random), 0.0f, at(random));
    auto blend = [&](Vector3 p) {
        const std::vector<Vector3>& v = w.mesh->vertices;
        const float x1 = std::clamp(std::floor(p.x), 0.0f, 12.0f);
        const float z1 = std::clamp(std::floor(p.z), 0.0f, 12.0f);
        const float x2 = std::clamp(std::ceil(p.x), 0.0f, 12.0f);
        const float z2 = std::clamp(std::ceil(p.z), 0.0f, 12.0f);
        const Vector2 q(p.x, p.z);
        const float d[] = {glm::distance(q, Vector2(x1, z1)), glm::distance(q, Vector2(x1, z2)),
                           glm::distance(q, Vector2(x2, z1)), glm::distance(q, Vector2(x2, z2))};
        const float h[] = {v[w.index(x1, z1)].y, v[w.index(x1, z2)].y, v[w.index(x2, z1)].y,
                           v[w.index(x2, z2)].y};
        // A point on a vertex ({3, 4}, {6.5, 6.5} is not) is that vertex's height.
        if (d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == 0) return h[0];
        constexpr float eps = std::numeric_limits<float>::denorm_min();
        const float m = std::max(std::max(d[0], d[1]), std::max(d[2], d[3])) + eps;
        return ((m - d[0]) * h[0] + (m - d[1]) * h[1] + (m - d[2]) * h[2] + (m - d[3]) * h[3]) /
               ((m - d[0]) + (m - d[1]) + (m - d[2]) + (m - d[3]) + eps);
    };
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 3) w.Octaves[1].scale = {13, 11};
        if (frame == 4) w.Octaves[2].height = std::numeric_limits<float>::infinity();
        const float t = 1.5f + 0.75f * static_cast<float>(frame);
        w.Advance(t);
        std::vector<float> got(points.size());
        w.GetHeights(points.data(), points.size(), got.data());
        w.Animate(t);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const float want = blend(points[i]);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want))
                << "frame " << frame << " at " << points[i].x << ", " << points[i].z << ": "
                << got[i] << " for " << want;
        }
    }
}

TEST(WaveRows, TheSwellsCosineIsTheLibrarysToAFewUnitsInTheLastPlace) {
    // Every quadrant, exact multiples of π/2, and swells far into a long game.
    for (float a = -40.0f; a < 40.0f; a += 0.001f)
        ASSERT_NEAR(waverows::Cos(a), std::cos(a), 3e-7) << a;
    for (float a :
         {0.0f, -0.0f, 1.5707964f, 3.1415927f, 4.712389f, 6.2831855f, 1e3f, 12345.678f, 40000.5f})
        EXPECT_NEAR(waverows::Cos(a), std::cos(a), 3e-7) << a;
    EXPECT_TRUE(std::isnan(waverows::Cos(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(waverows::Cos(std::numeric_limits<float>::quiet_NaN())));
}
