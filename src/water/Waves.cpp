#include "water/Waves.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <span>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/WorkerPool.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/math/Perlin.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "water/WaveRows.h"

namespace {

// The texture runs forward over one repeat and mirrored back over the next.
float Fold(float a) {
    const float r = std::fmod(a, 2.0f);
    return r <= 1.0f ? r : 2.0f - r;
}

// The smallest positive float: the farthest corner gets (almost) no weight, and a point on a
// vertex, where every distance is 0, still divides by something.
constexpr float kWeightFloor = std::numeric_limits<float>::denorm_min();

// The grid cell a local point (lx, lz) falls in, clamped to a grid of `dim` cells a side: its
// corners A (x1, z1), B (x1, z2), C (x2, z1) and D (x2, z2), weighed by distance.
struct Cell {
    int x[4], z[4];
    float w[4];
    bool onVertex;  // all four corners are the vertex the point is on
};

Cell CellAt(float lx, float lz, float dim) {
    const float x1 = std::clamp(std::floor(lx), 0.0f, dim);
    const float z1 = std::clamp(std::floor(lz), 0.0f, dim);
    const float x2 = std::clamp(std::ceil(lx), 0.0f, dim);
    const float z2 = std::clamp(std::ceil(lz), 0.0f, dim);
    const int ix1 = static_cast<int>(x1), iz1 = static_cast<int>(z1);
    const int ix2 = static_cast<int>(x2), iz2 = static_cast<int>(z2);
    Cell c{{ix1, ix1, ix2, ix2},
           {iz1, iz2, iz1, iz2},
           {},
           lx == x1 && lx == x2 && lz == z1 && lz == z2};
    // The four distances as glm::distance gives them (the corner less the point, squared and
    // summed, the root correctly rounded), side by side in one vector where there is one.
#if defined(__SSE2__)
    const __m128 dx = _mm_sub_ps(_mm_setr_ps(x1, x1, x2, x2), _mm_set1_ps(lx));
    const __m128 dz = _mm_sub_ps(_mm_setr_ps(z1, z2, z1, z2), _mm_set1_ps(lz));
    const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz)));
    alignas(16) float ds[4];
    _mm_store_ps(ds, d);
    const float m = std::max(std::max(ds[0], ds[1]), std::max(ds[2], ds[3])) + kWeightFloor;
    _mm_storeu_ps(c.w, _mm_sub_ps(_mm_set1_ps(m), d));
#else
    const Vector2 q(lx, lz);
    const float ds[] = {glm::distance(q, Vector2(x1, z1)), glm::distance(q, Vector2(x1, z2)),
                        glm::distance(q, Vector2(x2, z1)), glm::distance(q, Vector2(x2, z2))};
    const float m = std::max(std::max(ds[0], ds[1]), std::max(ds[2], ds[3])) + kWeightFloor;
    for (int k = 0; k < 4; ++k) c.w[k] = m - ds[k];
#endif
    return c;
}

// The corners' heights h blended by the cell's weights, times the sea's height scale. On a
// vertex every weight is the smallest float, whose products with the heights underflow: the
// vertex's own height is the answer there.
float Blend(const Cell& c, const float (&h)[4], float scaleY) {
    if (c.onVertex) return h[0] * scaleY;
    return (c.w[0] * h[0] + c.w[1] * h[1] + c.w[2] * h[2] + c.w[3] * h[3]) * scaleY /
           (c.w[0] + c.w[1] + c.w[2] + c.w[3] + kWeightFloor);
}

void AddOctave(const Octave& oct, float t, float* heights, const float* noise, std::size_t n,
               bool first) {
    if (oct.alternate)
        waverows::AddSwell(heights, noise, glm::length(oct.speed) * t, oct.height, n, first);
    else
        waverows::AddDrift(heights, noise, oct.height, n, first);
}

}  // namespace

void Waves::Reflect(Reflector<Waves>& r) {
    r.Field("Dimension", &Waves::Dimension)
        .Field("UVScale", &Waves::UVScale)
        .Field("Octaves", &Waves::Octaves);
}

void Waves::OnStart() {
    if (Dimension < 0) {
        Log::Warning("Waves on '" + GetObject().Name() + "': Dimension " +
                     std::to_string(Dimension) + " is negative; a single vertex is used");
        Dimension = 0;
    }
    mesh = std::make_unique<Mesh>();
    mesh->name = GetObject().Name();
    mesh->vertices = GenerateVerts();
    mesh->triangles = GenerateTries(mesh->vertices.size());
    mesh->uv = GenerateUVs(mesh->vertices.size());
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->SetCatchUp([this] { CatchUpDrawing(); });
    meshFilter = &GetObject().AddComponent<MeshFilter>();
    meshFilter->mesh = mesh.get();
}

std::vector<Vector3> Waves::GenerateVerts() const {
    std::vector<Vector3> verts(static_cast<std::size_t>((Dimension + 1) * (Dimension + 1)),
                               Vector3Zero());
    for (int x = 0; x <= Dimension; ++x)
        for (int z = 0; z <= Dimension; ++z)
            verts[index(x, z)] = Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
    return verts;
}

// Six entries a vertex; the slots of the last column and row stay 0 (degenerate triangles on
// vertex 0), so the list keeps the length the layout of six a vertex gives it.
std::vector<std::uint32_t> Waves::GenerateTries(std::size_t vertexCount) const {
    std::vector<std::uint32_t> tries(vertexCount * 6, 0);
    for (int x = 0; x < Dimension; ++x)
        for (int z = 0; z < Dimension; ++z) {
            const std::size_t at = static_cast<std::size_t>(index(x, z)) * 6;
            tries[at + 0] = index(x, z);
            tries[at + 1] = index(x + 1, z + 1);
            tries[at + 2] = index(x + 1, z);
            tries[at + 3] = index(x, z);
            tries[at + 4] = index(x, z + 1);
            tries[at + 5] = index(x + 1, z + 1);
        }
    return tries;
}

std::vector<Vector2> Waves::GenerateUVs(std::size_t vertexCount) const {
    std::vector<Vector2> uvs(vertexCount, Vector2(0.0f, 0.0f));
    for (int x = 0; x <= Dimension; ++x)
        for (int z = 0; z <= Dimension; ++z)
            uvs[index(x, z)] = Vector2(Fold(static_cast<float>(x) / UVScale),
                                       Fold(static_cast<float>(z) / UVScale));
    return uvs;
}

void Waves::Tick() {
    Advance(Time::TimeSinceStart());
}

void Waves::Advance(float t) {
    if (!mesh) return;
    heightFrame = heightFrame + 1 == 0 ? 1 : heightFrame + 1;
    heightTime = t;
    heightsPrepared = false;
    drawingBehind = true;
}

void Waves::BringRowsUpToDate(int begin, int end) {
    const std::size_t n = static_cast<std::size_t>(Dimension) + 1;
    if (rowFrame.size() != n) rowFrame.assign(n, 0);
    for (int x = begin; x < end;) {
        if (rowFrame[static_cast<std::size_t>(x)] == heightFrame) {
            ++x;
            continue;
        }
        if (!heightsPrepared) {
            PrepareHeights(heightTime);
            heightsPrepared = true;
        }
        int last = x + 1;
        while (last < end && rowFrame[static_cast<std::size_t>(last)] != heightFrame) ++last;
        HeightRows(x, last, heightTime);
        std::fill(rowFrame.begin() + x, rowFrame.begin() + last, heightFrame);
        x = last;
    }
}

// The noise's arguments of an octave: the first from the row x, the second from the column z.
float Waves::RowX(const Octave& oct, int x, float t) const {
    const float d = static_cast<float>(Dimension);
    const float xf = static_cast<float>(x);
    return oct.alternate ? xf * oct.scale.x / d : (xf * oct.scale.x + t * oct.speed.x) / d;
}

float Waves::RowArgument(const Octave& oct, int z, float t) const {
    const float d = static_cast<float>(Dimension);
    const float zf = static_cast<float>(z);
    return oct.alternate ? zf * oct.scale.y / d : (zf * oct.scale.y + t * oct.speed.y) / d;
}

void Waves::SizeGrid() {
    const std::size_t n = static_cast<std::size_t>(Dimension) + 1;
    stride = (n + PerlinColumns::kLanes - 1) / PerlinColumns::kLanes * PerlinColumns::kLanes;
    grid.resize(n * stride);
}

// Once a frame, before its first height query.
void Waves::PrepareQueries() {
    if (queriesPrepared && queryFrame == heightFrame) return;
    queriesPrepared = true;
    queryFrame = heightFrame;
    const std::size_t n = static_cast<std::size_t>(Dimension) + 1;
    if (rowFrame.size() != n) rowFrame.assign(n, 0);
    if (vertexFrame.size() != n * n) vertexFrame.assign(n * n, 0);
    // The still octaves' noise depends on the grid's size and their scales alone.
    thread_local std::vector<float> key;
    key.assign(1, static_cast<float>(Dimension));
    stillOctaves.clear();
    for (std::size_t o = 0; o < Octaves.size(); ++o) {
        const Octave& oct = Octaves[o];
        key.insert(key.end(), {oct.alternate ? 1.0f : 0.0f, oct.alternate ? oct.scale.x : 0.0f,
                               oct.alternate ? oct.scale.y : 0.0f});
        if (oct.alternate) stillOctaves.push_back(static_cast<std::uint32_t>(o));
    }
    if (key.size() != stillKey.size() ||
        std::memcmp(key.data(), stillKey.data(), key.size() * sizeof(float)) != 0 ||
        stillKnown.size() != n * n) {
        stillKey = key;
        stillKnown.assign(n * n, 0);
        stillNoise.resize(n * n * stillOctaves.size());
    }
    // A drift adds at most half its height, a swell (its cosine stays within a few units) a few
    // times its height: with finite heights and swells and room to spare in their sum, every
    // vertex's height is finite.
    double sum = 0;
    bool finite = true;
    for (const Octave& oct : Octaves) {
        finite = finite && std::isfinite(oct.height);
        sum += std::abs(static_cast<double>(oct.height));
        if (oct.alternate) finite = finite && std::isfinite(glm::length(oct.speed) * heightTime);
    }
    finiteHeights = finite && sum <= 1e36;
}

bool Waves::HoldsFrame(int x, int z) const {
    return rowFrame[static_cast<std::size_t>(x)] == heightFrame ||
           vertexFrame[static_cast<std::size_t>(index(x, z))] == heightFrame;
}

// The heights of grid vertices (xs[i], zs[i], at most kBatchCorners) for the frame, into the mesh,
// worked out for those whose row or whose own stamp does not hold the frame yet, all of them at
// once. The same bits as their rows give: the same arguments, the noise of scattered points (the
// same steps as a row's; a still octave's kept from the first time), the octaves added in the
// same order by the same loops.
void Waves::VertexHeights(const int* xs, const int* zs, std::size_t count) {
    const std::size_t n = static_cast<std::size_t>(Dimension) + 1;
    std::size_t todo[kBatchCorners];
    std::size_t todoAt[kBatchCorners];  // their vertices' indices
    std::size_t pending = 0, unknown = 0;
    for (std::size_t i = 0; i < count && i < kBatchCorners; ++i) {
        const std::size_t at = static_cast<std::size_t>(index(xs[i], zs[i]));
        if (rowFrame[static_cast<std::size_t>(xs[i])] == heightFrame ||
            vertexFrame[at] == heightFrame)
            continue;
        vertexFrame[at] = heightFrame;  // once, however many corners share it
        todoAt[pending] = at;
        todo[pending++] = i;
        if (!stillKnown[at]) ++unknown;
    }
    if (pending == 0) return;
    // The noise of every moving octave, and of the still ones where it is not known yet, in one
    // go; then the octaves added in order.
    const float t = heightTime;
    const std::size_t octaves = Octaves.size();
    const std::size_t still = stillOctaves.size();
    const std::size_t all = pending * (octaves - still) + unknown * still;
    if (pointArguments.size() < 3 * all + pending * (1 + still))
        pointArguments.resize(3 * all + pending * (1 + still));
    float* xa = pointArguments.data();
    float* za = xa + all;
    float* noise = za + all;
    float* heights = noise + all;
    float* stillRows = heights + pending;  // a still octave's noise for the pending vertices
    // A grid line's arguments are the same for every vertex on it: the moving octaves' are
    // worked out once a frame (a still octave's only for a vertex whose noise is not known).
    if (lineFrame.size() != 2 * n || lineArguments.size() != 2 * n * octaves) {
        lineFrame.assign(2 * n, 0);
        lineArguments.resize(2 * n * octaves);
    }
    auto line = [&](std::size_t at, bool row, int k) {
        if (lineFrame[at] != heightFrame) {
            for (std::size_t o = 0; o < octaves; ++o)
                if (!Octaves[o].alternate)
                    lineArguments[at * octaves + o] =
                        row ? RowX(Octaves[o], k, t) : RowArgument(Octaves[o], k, t);
            lineFrame[at] = heightFrame;
        }
        return lineArguments.data() + at * octaves;  // no octaves: an empty line
    };
    const float* rx[kBatchCorners];
    const float* cz[kBatchCorners];
    for (std::size_t j = 0; j < pending; ++j) {
        const std::size_t i = todo[j];
        rx[j] = line(static_cast<std::size_t>(xs[i]), true, xs[i]);
        cz[j] = line(n + static_cast<std::size_t>(zs[i]), false, zs[i]);
    }
    // The moving octaves' arguments octave by octave (pending each), then the unknown vertices'
    // still ones, vertex by vertex.
    std::size_t slot = 0;
    for (std::size_t o = 0; o < octaves; ++o) {
        if (Octaves[o].alternate) continue;
        for (std::size_t j = 0; j < pending; ++j, ++slot) {
            xa[slot] = rx[j][o];
            za[slot] = cz[j][o];
        }
    }
    const std::size_t firstStill = slot;
    for (std::size_t j = 0; j < pending && still > 0; ++j) {
        const int x = xs[todo[j]], z = zs[todo[j]];
        if (stillKnown[todoAt[j]]) continue;
        for (const std::uint32_t o : stillOctaves) {
            xa[slot] = RowX(Octaves[o], x, t);
            za[slot] = RowArgument(Octaves[o], z, t);
            ++slot;
        }
    }
    PerlinNoisePoints(xa, za, noise, all);
    for (std::size_t j = 0, from = firstStill; j < pending && still > 0; ++j) {
        const std::size_t at = todoAt[j];
        if (stillKnown[at]) continue;
        std::copy(noise + from, noise + from + still, stillNoise.data() + at * still);
        stillKnown[at] = 1;
        from += still;
    }
    std::fill(heights, heights + pending, 0.0f);
    std::size_t moving = 0, k = 0;
    for (std::size_t o = 0; o < octaves; ++o) {
        const float* values;
        if (Octaves[o].alternate) {
            for (std::size_t j = 0; j < pending; ++j)
                stillRows[j] = stillNoise[todoAt[j] * still + k];
            values = stillRows;
            ++k;
        } else {
            values = noise + moving * pending;
            ++moving;
        }
        AddOctave(Octaves[o], t, heights, values, pending, o == 0);
    }
    Vector3* v = mesh->vertices.data();
    for (std::size_t j = 0; j < pending; ++j) v[todoAt[j]].y = heights[j];
}

void Waves::MarkRowsUpToDate() {
    rowFrame.assign(static_cast<std::size_t>(Dimension) + 1, heightFrame);
}

void Waves::CatchUpDrawing() {
    if (!drawingBehind) return;
    drawingBehind = false;
    const int count = Dimension + 1;
    if (Spread() && !heightsPrepared) {
        UpdateHeights(heightTime);  // no row read yet: the whole grid on the pool
    } else {
        BringRowsUpToDate(0, count);
    }
    UpdateNormals();
    mesh->MarkChanged();
}

void Waves::Animate(float t) {
    if (!mesh) return;
    drawingBehind = false;
    MarkRowsUpToDate();
    if (Spread()) {
        AnimateSpread(t);
    } else {
        PrepareHeights(t);
        HeightRows(0, Dimension + 1, t);
        NormalRows(0, Dimension + 1);
    }
    mesh->MarkChanged();
}

// Heights and normals in one job, so the pool wakes once a frame: the pieces' heights come
// first (the pool hands out pieces in order), then each piece's normals once the heights of
// its own rows and of the rows on either side are there.
void Waves::AnimateSpread(float t) {
    PrepareHeights(t);
    const int count = Dimension + 1;
    WorkerPool& pool = WorkerPool::Shared();
    const int rows = std::max(1, count / (4 * pool.Threads()));
    const std::size_t pieces = static_cast<std::size_t>((count + rows - 1) / rows);
    if (pieceCapacity < pieces) {
        piecesDone = std::make_unique<std::atomic<std::uint32_t>[]>(pieces);
        pieceCapacity = pieces;
        spreadFrame = 0;
        for (std::size_t i = 0; i < pieces; ++i) piecesDone[i].store(0);
    }
    const std::uint32_t frame = ++spreadFrame == 0 ? ++spreadFrame : spreadFrame;
    auto first = [&](std::size_t piece) { return static_cast<int>(piece) * rows; };
    auto last = [&](std::size_t piece) { return std::min(count, first(piece) + rows); };
    auto await = [&](std::size_t piece) {
        for (int spins = 0; piecesDone[piece].load(std::memory_order_acquire) != frame; ++spins)
            if (spins > 64) std::this_thread::yield();
    };
    const auto work = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (i < pieces) {
                HeightRows(first(i), last(i), t);
                piecesDone[i].store(frame, std::memory_order_release);
                continue;
            }
            const std::size_t piece = i - pieces;
            if (piece > 0) await(piece - 1);
            await(piece);
            if (piece + 1 < pieces) await(piece + 1);
            NormalRows(first(piece), last(piece));
        }
    };
    // Held by reference, so that handing it to the pool allocates nothing.
    pool.ParallelFor(2 * pieces, 1, std::ref(work));
}

void Waves::UpdateHeights(float t) {
    if (!mesh) return;
    PrepareHeights(t);
    ForRows([&](int begin, int end) { HeightRows(begin, end, t); });
    MarkRowsUpToDate();
}

void Waves::PrepareHeights(float t) {
    const std::size_t n = static_cast<std::size_t>(Dimension) + 1;
    rowArguments.resize(Octaves.size());
    arguments.resize(n);
    for (std::size_t o = 0; o < Octaves.size(); ++o) {
        const Octave& oct = Octaves[o];
        for (std::size_t z = 0; z < n; ++z) arguments[z] = RowArgument(oct, static_cast<int>(z), t);
        rowArguments[o].Prepare(arguments.data(), n);
    }
    SizeGrid();
}

void Waves::UpdateNormals() {
    if (!mesh) return;
    const std::size_t n = static_cast<std::size_t>(Dimension) + 1;
    if (grid.size() != n * stride || stride < n) {
        // No heights worked out yet: the mesh's own are the grid.
        stride = n;
        grid.resize(n * n);
        for (std::size_t i = 0; i < n * n; ++i) grid[i] = mesh->vertices[i].y;
    }
    ForRows([&](int begin, int end) { NormalRows(begin, end); });
}

bool Waves::Spread() const {
    const int count = Dimension + 1;
    return threading == Threading::AllCores ||
           (threading == Threading::Auto && count * count >= kParallelVertices);
}

void Waves::ForRows(const std::function<void(int, int)>& rows) {
    const int count = Dimension + 1;
    if (!Spread()) {
        rows(0, count);
        return;
    }
    // About four pieces a thread, so that a thread that is held up leaves little to wait for.
    WorkerPool& pool = WorkerPool::Shared();
    const std::size_t chunk = static_cast<std::size_t>(std::max(1, count / (4 * pool.Threads())));
    pool.ParallelFor(static_cast<std::size_t>(count), chunk, [&](std::size_t b, std::size_t e) {
        rows(static_cast<int>(b), static_cast<int>(e));
    });
}

// Each vertex is the same sum, octave by octave, whichever thread computes its row.
void Waves::HeightRows(int begin, int end, float t) {
    const std::size_t n = static_cast<std::size_t>(Dimension) + 1;
    const std::size_t rows = static_cast<std::size_t>(end - begin);
    // Octave by octave over all the rows, so each vertex still sums its octaves in order.
    thread_local std::vector<float> noise, xs;
    if (noise.size() < rows * stride) noise.resize(rows * stride);
    if (xs.size() < rows) xs.resize(rows);
    float* heights = &grid[static_cast<std::size_t>(begin) * stride];
    if (Octaves.empty()) std::fill(heights, heights + rows * stride, 0.0f);
    for (std::size_t o = 0; o < Octaves.size(); ++o) {
        const Octave& oct = Octaves[o];
        for (std::size_t r = 0; r < rows; ++r) xs[r] = RowX(oct, begin + static_cast<int>(r), t);
        PerlinNoiseRowsPadded(xs.data(), rows, rowArguments[o], noise.data(), stride);
        AddOctave(oct, t, heights, noise.data(), rows * stride, o == 0);
    }
    for (std::size_t r = 0; r < rows; ++r) {
        Vector3* row =
            &mesh->vertices[static_cast<std::size_t>(index(begin + static_cast<int>(r), 0))];
        for (std::size_t z = 0; z < n; ++z) row[z].y = heights[r * stride + z];
    }
}

// Each row's normals from the heights of its own and its neighbours' rows, so a row gives the
// same bits on any thread.
void Waves::NormalRows(int begin, int end) {
    const int dim = Dimension;
    auto row = [&](int x) { return &grid[static_cast<std::size_t>(x) * stride]; };
    for (int x = begin; x < end; ++x)
        waverows::NormalRow(x > 0 ? row(x - 1) : nullptr, row(x), x < dim ? row(x + 1) : nullptr,
                            dim, &mesh->normals[static_cast<std::size_t>(index(x, 0))]);
}

// The sea's pose is asked of its transform only when that has moved since the last query.
void Waves::ReadPose() const {
    const Transform& tr = GetTransform();
    if (poseKnown && poseVersion == tr.Version()) return;
    posePosition = tr.Position();
    poseScale = tr.LossyScale();
    poseVersion = tr.Version();
    poseKnown = true;
}

// One point, without the batch's bookkeeping: its four corners are worked out only when their
// rows do not hold the frame (the mesh was brought up to date) and they were not read before.
float Waves::GetHeight(Vector3 position) const {
    if (!mesh) return 0;
    ReadPose();
    const Vector3 p = posePosition;
    const Vector3 s = poseScale;
    const float lx = (position.x - p.x) / s.x;
    const float lz = (position.z - p.z) / s.z;
    if (!std::isfinite(lx) || !std::isfinite(lz)) return 0;  // no grid cell to read
    const Cell c = CellAt(lx, lz, static_cast<float>(Dimension));
    const bool rowsCurrent = rowFrame.size() == static_cast<std::size_t>(Dimension) + 1 &&
                             rowFrame[static_cast<std::size_t>(c.x[0])] == heightFrame &&
                             rowFrame[static_cast<std::size_t>(c.x[2])] == heightFrame;
    if (!rowsCurrent) {
        // The batch's path, which leaves out a corner that weighs nothing.
        float height = 0;
        const_cast<Waves*>(this)->HeightsOfBatch(&position, 1, p, s, &height);
        return height;
    }
    const Vector3* v = mesh->vertices.data();
    const float h[] = {v[index(c.x[0], c.z[0])].y, v[index(c.x[1], c.z[1])].y,
                       v[index(c.x[2], c.z[2])].y, v[index(c.x[3], c.z[3])].y};
    return Blend(c, h, s.y);
}

void Waves::GetHeights(const Vector3* positions, std::size_t count, float* out) const {
    std::fill(out, out + count, 0.0f);
    if (!mesh || count == 0) return;
    ReadPose();
    const Vector3 p = posePosition;
    const Vector3 s = poseScale;
    // Each point's four corners first, then their heights all at once, a batch of points at a
    // time.
    Waves& self = *const_cast<Waves*>(this);
    for (std::size_t from = 0; from < count; from += kBatchCorners / 4)
        self.HeightsOfBatch(positions + from, std::min(count - from, kBatchCorners / 4), p, s,
                            out + from);
}

void Waves::HeightsOfBatch(const Vector3* positions, std::size_t count, Vector3 p, Vector3 s,
                           float* out) {
    PrepareQueries();
    struct Corners {
        std::size_t point;
        Cell cell;
        unsigned left;  // the corners of weight 0 left unworked, a bit each
    };
    Corners corners[kBatchCorners / 4];
    int* cx = batchX.data();  // the corners to work out, the first `wanted` of them
    int* cz = batchZ.data();
    std::size_t used = 0, wanted = 0;
    const float dim = static_cast<float>(Dimension);
    for (std::size_t i = 0; i < count; ++i) {
        const float lx = (positions[i].x - p.x) / s.x;
        const float lz = (positions[i].z - p.z) / s.z;
        if (!std::isfinite(lx) || !std::isfinite(lz)) continue;  // no grid cell to read
        Corners& c = corners[used++];
        c.point = i;
        c.cell = CellAt(lx, lz, dim);
        c.left = 0;
        for (int k = 0; k < 4; ++k) {
            const int x = c.cell.x[k], z = c.cell.z[k];
            // The farthest corner usually weighs exactly 0; with every height finite it adds
            // nothing (0 · h is ±0), so it is worked out only if its row or stamp has it anyway.
            const bool left = finiteHeights && c.cell.w[k] == 0.0f && !HoldsFrame(x, z);
            c.left |= static_cast<unsigned>(left) << k;
            cx[wanted] = x;
            cz[wanted] = z;
            wanted += left ? 0 : 1;
        }
    }
    VertexHeights(cx, cz, wanted);
    const auto& v = mesh->vertices;
    for (Corners& c : std::span(corners, used)) {
        float h[4];
        auto read = [&] {
            for (int k = 0; k < 4; ++k)
                h[k] = (c.left & (1u << k)) ? 0.0f : v[index(c.cell.x[k], c.cell.z[k])].y;
        };
        read();
        // A corner left out changes at most the sign of a sum that is 0; then it is worked out.
        if (c.left != 0 &&
            c.cell.w[0] * h[0] + c.cell.w[1] * h[1] + c.cell.w[2] * h[2] + c.cell.w[3] * h[3] ==
                0.0f) {
            VertexHeights(c.cell.x, c.cell.z, 4);
            c.left = 0;
            read();
        }
        out[c.point] = Blend(c.cell, h, s.y);
    }
}
