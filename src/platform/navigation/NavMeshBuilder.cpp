/*
 * Builds a tiled Detour navigation mesh from world-space triangles. Build checks the input, turns
 * the settings into Recast cells, splits the ground into square tiles and sorts the triangles into
 * them. BuildTile then takes one tile through Recast's stages, from voxels to regions, contours
 * and polygons, and packs it as Detour data. Tiles share one configuration and one log, whose
 * errors end up in the caller's `problem`. A tile with nothing to walk on is skipped; a failed one
 * ends the build.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/navigation/NavGeometry.h"

namespace {

// Recast reports through a context; its errors become the reason a build failed.
class RecastLog : public rcContext {
public:
    // Passing true turns logging on, which the error texts depend on; timing is switched off.
    RecastLog() : rcContext(true) { enableTimer(false); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // Progress messages and warnings are dropped, so a non-empty `errors` means Recast
        // reported an error.
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(message, static_cast<size_t>(length));
    }
};

// Recast objects must go back through their own free functions, not delete. With these owners,
// each early return in BuildTile releases what was allocated so far.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield,
                    RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Detour's query filters choose polygons by flag bits, and a polygon with no flags is passed over.
constexpr unsigned short kWalkFlag = 1;

// `geometry`, `settings` and `log` are references, so a job must not outlive the build that made
// it.
struct TileJob {
    const NavGeometry& geometry;
    const NavMeshSettings& settings;
    rcConfig config;  // shared part; bounds per tile
    RecastLog& log;
    int maxPolys;
};

// Builds one tile from the triangles that reach it; false on a Recast failure, true with no
// data when the tile has nothing walkable.
bool BuildTile(TileJob& job, int tx, int tz, const std::vector<int>& tris,
               std::vector<unsigned char>& out) {
    // A copy, because the bounds and size below differ per tile while the job's configuration
    // serves the next one.
    rcConfig cfg = job.config;
    const float tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The tile is widened by the border on all sides so that erosion and regions see the
    // neighbouring ground and edges match up. With 64 cells of 0.25 and a border of 5 cells, tile
    // 1 from origin 0 covers 16 to 32 and is built from 14.75 to 33.25.
    cfg.bmin[0] = job.config.bmin[0] + static_cast<float>(tx) * tileWidth - border;
    cfg.bmin[2] = job.config.bmin[2] + static_cast<float>(tz) * tileWidth - border;
    cfg.bmax[0] = job.config.bmin[0] + static_cast<float>(tx + 1) * tileWidth + border;
    cfg.bmax[2] = job.config.bmin[2] + static_cast<float>(tz + 1) * tileWidth + border;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&job.log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return false;
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    indices.reserve(tris.size() * 3);
    // Copies the indices of this tile's triangles while the vertex array stays shared, so the
    // indices need no renumbering. `areas` gets one entry per triangle in the same order.
    for (int t : tris) {
        const size_t i = static_cast<size_t>(t) * 3;
        indices.insert(indices.end(), {job.geometry.triangles[i], job.geometry.triangles[i + 1],
                                       job.geometry.triangles[i + 2]});
        areas.push_back(job.geometry.walkable[static_cast<size_t>(t)] ? RC_WALKABLE_AREA
                                                                      : RC_NULL_AREA);
    }
    const int vertexCount = static_cast<int>(job.geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(tris.size());
    // Takes the walkable area from triangles that are too steep. They are still rasterized, as are
    // obstacle triangles, so they block the way.
    rcClearUnwalkableTriangles(&job.log, cfg.walkableSlopeAngle, job.geometry.vertices.data(),
                               vertexCount, indices.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&job.log, job.geometry.vertices.data(), vertexCount, indices.data(),
                              areas.data(), triangleCount, *solid, cfg.walkableClimb))
        return false;
    // The filters work on the solid heightfield and must run before it is compacted, since the
    // compact form keeps the open space above walkable spans. Low obstacles that can be stepped
    // over come first, so the later filters judge the ground that results.
    rcFilterLowHangingWalkableObstacles(&job.log, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&job.log, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&job.log, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&job.log, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return false;
    // Nothing below reads the solid heightfield, so its memory is freed before the next stages
    // allocate theirs.
    solid.reset();
    // Success with `out` left empty, which Build takes as a tile to leave out.
    if (chf->spanCount == 0) return true;
    // Pulls walkable ground back from walls and ledges by the agent's radius, so a path can treat
    // the agent as a point.
    if (!rcErodeWalkableArea(&job.log, cfg.walkableRadius, *chf)) return false;
    // Layer partitioning: nearly as even polygons as watershed regions for tiles this size, at a
    // fraction of the cost (no distance field).
    if (!rcBuildLayerRegions(&job.log, *chf, cfg.borderSize, cfg.minRegionArea)) return false;

    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&job.log, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return false;
    if (contours->nconts == 0) return true;
    PolyMesh poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&job.log, *contours, cfg.maxVertsPerPoly, *poly)) return false;
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&job.log, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return false;
    if (poly->npolys == 0) return true;
    // Detour stores vertex indices in 16 bits with 0xffff reserved, and the polygon number must
    // fit the bits that Build set aside for it.
    if (poly->nverts >= 0xffff || poly->npolys > job.maxPolys) {
        job.log.errors = "a tile has too many vertices or polygons; use a smaller tile size";
        return false;
    }
    // Recast leaves the flags for the caller to fill; without this step, queries would find no
    // polygon to walk on.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params = {};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.tileX = tx;
    // Detour calls the second tile coordinate y; here it runs along world z.
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they are used in place of the
    // widened ones in `cfg`.
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    // Detour wants these three in world units, so they come from the settings and not from the
    // cell counts in `cfg`.
    params.walkableHeight = job.settings.agentHeight;
    params.walkableRadius = job.settings.agentRadius;
    params.walkableClimb = job.settings.agentMaxClimb;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        job.log.errors = "Detour could not pack a tile";
        return false;
    }
    // Copied into the vector so that Detour's buffer can be returned to its own allocator at once.
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

// NaN fails the first comparison and infinity the second test.
bool Positive(float v) {
    return v > 0 && std::isfinite(v);
}

}  // namespace

// The checks up to the tile count return with `out` untouched. After that `out` is reset, and a
// failed tile leaves those built before it in place, so use `out` only when the result is true.
bool NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshSettings& s, NavMeshData& out,
                           std::string& problem) {
    if (geometry.Empty()) {
        problem = "no collider is marked for navigation";
        return false;
    }
    // Written as !(x >= 0) so that NaN is refused too. Radius and climb may be 0, but the cell
    // sizes are divisors and must be positive.
    if (!Positive(s.cellSize) || !Positive(s.cellHeight) || !Positive(s.agentHeight) ||
        !(s.agentRadius >= 0) || !(s.agentMaxClimb >= 0) || s.tileSize < 8) {
        problem = "the build settings are out of range";
        return false;
    }
    // A NaN or infinite coordinate would spoil the bounds and make the casts to tile numbers below
    // undefined.
    for (float v : geometry.vertices)
        if (!std::isfinite(v)) {
            problem = "the geometry has a non-finite vertex";
            return false;
        }

    rcConfig cfg = {};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding favours the stricter reading: height and radius go up, climb goes down. With 0.3
    // cells, a height of 2 becomes 7 cells, a radius of 0.5 becomes 2 and a climb of 0.4 becomes
    // 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The setting is the side of a square in cells and Recast wants its area: 8 becomes 64.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Needs the radius in cells from above. The extra 3 cells leave room beyond what erosion
    // removes at the tile's rim.
    cfg.borderSize = cfg.walkableRadius + 3;
    // Settings below 0.9 become 0, which turns off Recast's height sampling; others are scaled
    // from cells to world units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    geometry.Bounds(cfg.bmin, cfg.bmax);

    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridWidth, &gridHeight);
    // Rounds up so that a partly filled last tile counts: 130 cells in tiles of 64 give 3.
    const int tilesX = (gridWidth + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gridHeight + cfg.tileSize - 1) / cfg.tileSize;
    // Poly refs are 32 bits: tile, polygon and at least 10 bits of salt share them.
    const int tileBits =
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tilesX * tilesZ))));
    // 32 bits less 10 for the salt leave 22. 100 tiles round up to 128 and take 7 bits, leaving 15
    // for polygons; up to 64 tiles, the cap of 16 applies. More than 16384 tiles would leave fewer
    // than 8 bits and are refused.
    const int polyBits = std::min(22 - tileBits, 16);
    if (polyBits < 8) {
        problem = "the area needs " + std::to_string(tilesX * tilesZ) +
                  " tiles, too many for 32-bit polygon references; use a larger tile size";
        return false;
    }

    // Each triangle goes to every tile its footprint (grown by the border) reaches.
    const float tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    std::vector<std::vector<int>> perTile(static_cast<size_t>(tilesX * tilesZ));
    for (size_t t = 0; t < geometry.TriangleCount(); ++t) {
        // Index 0 is x and index 1 is z; height plays no part in choosing tiles.
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (size_t k = 0; k < 3; ++k) {
            const float* v =
                &geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3 + k]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // The tile range is clamped to the grid, since a triangle at the edge reaches past it once
        // the border is added. One near a seam lands in several tiles, which is intended.
        const int x0 =
            std::max(0, static_cast<int>(std::floor((lo[0] - border - cfg.bmin[0]) / tileWidth)));
        const int x1 = std::min(
            tilesX - 1, static_cast<int>(std::floor((hi[0] + border - cfg.bmin[0]) / tileWidth)));
        const int z0 =
            std::max(0, static_cast<int>(std::floor((lo[1] - border - cfg.bmin[2]) / tileWidth)));
        const int z1 = std::min(
            tilesZ - 1, static_cast<int>(std::floor((hi[1] + border - cfg.bmin[2]) / tileWidth)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                perTile[static_cast<size_t>(z) * static_cast<size_t>(tilesX) +
                        static_cast<size_t>(x)]
                    .push_back(static_cast<int>(t));
    }

    out = NavMeshData();
    // The origin is the plain minimum of the geometry, without a border, so tile (x, z) starts at
    // x and z tile widths from it.
    rcVcopy(out.origin, cfg.bmin);
    out.tileWidth = tileWidth;
    out.maxTiles = 1 << tileBits;
    out.maxPolys = 1 << polyBits;
    RecastLog log;
    TileJob job{geometry, s, cfg, log, out.maxPolys};
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) {
            const std::vector<int>& tris =
                perTile[static_cast<size_t>(z) * static_cast<size_t>(tilesX) +
                        static_cast<size_t>(x)];
            if (tris.empty()) continue;
            NavMeshData::Tile tile{x, z, {}};
            if (!BuildTile(job, x, z, tris, tile.data)) {
                // Recast may fail without logging an error, for instance when its allocation
                // returns null, so an empty log gets a text of its own.
                problem =
                    "tile (" + std::to_string(x) + ", " + std::to_string(z) + ") failed: " +
                    (log.errors.empty() ? std::string("Recast ran out of memory") : log.errors);
                return false;
            }
            if (!tile.data.empty()) out.tiles.push_back(std::move(tile));
        }
    // Each tile succeeded but none held a polygon, as when all the ground is too steep or is
    // eroded away by the agent's radius.
    if (out.tiles.empty()) {
        problem = "nothing is flat and wide enough for an agent to walk on";
        return false;
    }
    return true;
}
