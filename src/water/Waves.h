#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/graphics/Mesh.h"
#include "platform/math/Perlin.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "water/Octave.h"

class MeshFilter;

// The animated sea: a square grid of Dimension × Dimension cells (one local unit each, corner at
// the object's origin) whose heights are the sum of the octaves' noise, recomputed every frame,
// and the height query the floating bodies use.
class Waves : public Component {
public:
    int Dimension = 10;
    float UVScale = 2;
    std::vector<Octave> Octaves;
    Ref<MeshFilter> meshFilter;
    std::unique_ptr<Mesh> mesh;

    static void Reflect(Reflector<Waves>& r);

    // The water height under a world point, in world units from the sea's own origin height
    // (which is not added); the point's own height does not matter.
    float GetHeight(Vector3 position) const;
    // GetHeight for `count` points at once, into out[0 … count): the vertices they read are
    // worked out together.
    void GetHeights(const Vector3* positions, std::size_t count, float* out) const;

    // The grid index of column x and row z; the float form truncates toward zero first.
    int index(int x, int z) const { return x * (Dimension + 1) + z; }
    int index(float x, float z) const { return index(static_cast<int>(x), static_cast<int>(z)); }

    // One whole frame of the animation at game time t: heights, then normals, the mesh marked
    // changed.
    void Animate(float t);
    // The frame the game plays (Tick, with the current time). Heights are worked out the first
    // time something reads them in the frame: a height query works out the four vertices it
    // blends, and a reader of the mesh (Mesh::CatchUp) pulls the rows, then the normals and the
    // upload mark. A vertex gives the same bits whether it is worked out alone, in its row or in
    // the whole grid, so the floating bodies read exactly what a whole frame gives, and a sea
    // nothing draws works out only the vertices under them.
    void Advance(float t);
    void UpdateHeights(float t);
    void UpdateNormals();
    // Whether the mesh lags behind the frame (some of its rows, its normals, its version).
    bool DrawingBehind() const { return drawingBehind; }
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();

    // Grids with at least this many vertices are spread over the worker pool. Waking the pool
    // and waiting for the slowest of its threads costs more than a grid of 257² (a quarter of
    // a millisecond on one core) takes; a 1025² grid gains about twice from it on a busy
    // machine.
    static constexpr int kParallelVertices = 512 * 512;
    // Tests and benchmarks force one way or the other; by default the size decides.
    enum class Threading { Auto, OneCore, AllCores };
    Threading threading = Threading::Auto;

protected:
    void OnStart() override;

private:
    std::vector<Vector3> GenerateVerts() const;
    std::vector<std::uint32_t> GenerateTries(std::size_t vertexCount) const;
    std::vector<Vector2> GenerateUVs(std::size_t vertexCount) const;
    void PrepareHeights(float t);
    void HeightRows(int begin, int end, float t);
    void NormalRows(int begin, int end);
    bool Spread() const;
    void ForRows(const std::function<void(int, int)>& rows);
    void AnimateSpread(float t);
    void CatchUpDrawing();
    void BringRowsUpToDate(int begin, int end);
    // Height queries go by batches of a quarter as many points.
    static constexpr std::size_t kBatchCorners = 32;
    void HeightsOfBatch(const Vector3* positions, std::size_t count, Vector3 p, Vector3 s,
                        float* out);
    void VertexHeights(const int* xs, const int* zs, std::size_t count);
    // Once a frame before its first query: the stamps sized, the still octaves' cache checked
    // against the octaves, and whether a corner of weight 0 may be left unworked.
    void PrepareQueries();
    bool HoldsFrame(int x, int z) const;
    float RowX(const Octave& oct, int x, float t) const;
    float RowArgument(const Octave& oct, int z, float t) const;
    void SizeGrid();
    void MarkRowsUpToDate();

    // Per octave, the noise's second argument for every row position z, shared by all rows.
    std::vector<PerlinColumns> rowArguments;
    std::vector<float> arguments;  // the frame's arguments of one octave, before Prepare
    // The heights row by row, each row `stride` floats (a whole number of vectors), which the
    // normals read; the mesh gets a copy.
    std::vector<float> grid;
    std::size_t stride = 0;
    // For a frame spread over the pool: per piece of rows, the number of the last frame whose
    // heights it has finished, which the normals of its neighbours wait for.
    std::unique_ptr<std::atomic<std::uint32_t>[]> piecesDone;
    std::size_t pieceCapacity = 0;
    std::uint32_t spreadFrame = 0;
    bool drawingBehind = false;
    // The frame Advance last started (0 before the first) and its time; per grid row, the
    // frame whose heights it holds. Rows of frame 0 hold what the mesh was built with.
    std::uint32_t heightFrame = 0;
    float heightTime = 0;
    bool heightsPrepared = false;
    std::vector<std::uint32_t> rowFrame;
    // A height query reads only the four vertices it blends: per vertex, the frame whose height
    // it holds (where its row does not hold the frame already).
    std::vector<std::uint32_t> vertexFrame;
    // The noise arguments and values of a batch of queries' corners, octave by octave.
    std::vector<float> pointArguments;
    std::array<int, kBatchCorners> batchX{}, batchZ{};  // the corners a batch works out
    // Per grid row (0 … Dimension) and then per column, the frame whose noise arguments, one
    // per octave, lineArguments holds.
    std::vector<std::uint32_t> lineFrame;
    std::vector<float> lineArguments;
    // The sea's world position and scale as a query last read them, and the version of its
    // transform then.
    void ReadPose() const;
    mutable bool poseKnown = false;
    mutable std::uint32_t poseVersion = 0;
    mutable Vector3 posePosition{0.0f};
    mutable Vector3 poseScale{1.0f};
    // The noise of the still octaves (alternate ones: a swell over a pattern that never moves)
    // per vertex, worked out the first time a query reads the vertex and kept across frames
    // (`stillKnown`), for as long as the grid's size and those octaves' scales stay
    // (`stillKey`).
    std::vector<float> stillNoise;  // vertex · still octaves + k
    std::vector<std::uint8_t> stillKnown;
    std::vector<float> stillKey;
    std::vector<std::uint32_t> stillOctaves;  // which octaves are still, in order
    std::uint32_t queryFrame = 0;
    bool queriesPrepared = false;
    // Every height this frame works out is finite, so a corner whose weight is exactly 0 adds
    // nothing to a blend, and a query need not work it out.
    bool finiteHeights = false;
};
