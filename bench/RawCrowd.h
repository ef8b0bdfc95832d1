/*
 * Copies prebuilt navigation tiles into a Detour mesh, then attaches a query and a crowd to that
 * mesh. Callers use Nearest to turn a world position into the polygon reference and on-mesh point
 * that agents and move targets need. AgentParams supplies the matching agent settings, and its
 * avoidance type picks one of the presets the constructor writes.
 */
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

#include <glm/vec3.hpp>

#include "platform/navigation/NavMeshBuilder.h"

// The raw side: the same tiles in a dtNavMesh of its own, the same crowd settings.
struct RawCrowd {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    explicit RawCrowd(const NavMeshData& data, int capacity) {
        dtNavMeshParams params = {};
        std::memcpy(params.orig, data.origin, sizeof params.orig);
        params.tileWidth = params.tileHeight = data.tileWidth;
        params.maxTiles = data.maxTiles;
        params.maxPolys = data.maxPolys;
        mesh->init(&params);
        for (const NavMeshData::Tile& tile : data.tiles) {
            // DT_TILE_FREE_DATA hands this buffer to the mesh, which releases it with dtFree, so
            // it must come from dtAlloc and cannot be the caller's own vector storage.
            auto* bytes = static_cast<unsigned char*>(
                dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
            std::memcpy(bytes, tile.data.data(), tile.data.size());
            mesh->addTile(bytes, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr);
        }
        query->init(mesh, 2048);
        crowd->init(capacity, 2.0f, mesh);
        crowd->getEditableFilter(0)->setIncludeFlags(1);
        static constexpr unsigned char kDivs[] = {5, 5, 7, 7}, kRings[] = {2, 2, 2, 3},
                                       kDepth[] = {1, 2, 3, 3};
        dtObstacleAvoidanceParams avoid;
        // Starts from the crowd's defaults, so the fields not set in the loop keep Detour's
        // values.
        std::memcpy(&avoid, crowd->getObstacleAvoidanceParams(0), sizeof avoid);
        for (int i = 0; i < 4; ++i) {
            avoid.velBias = 0.5f;
            avoid.adaptiveDivs = kDivs[i];
            avoid.adaptiveRings = kRings[i];
            avoid.adaptiveDepth = kDepth[i];
            crowd->setObstacleAvoidanceParams(i, &avoid);
        }
    }
    ~RawCrowd() {
        // The crowd and query point into the mesh, so the mesh goes last.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    bool Nearest(glm::vec3 p, float reach, dtPolyRef& ref, float* out) const {
        const float extents[3] = {reach, reach, reach};
        dtQueryFilter filter;
        filter.setIncludeFlags(1);
        // Detour reports success even when no polygon lies in the box, leaving ref 0, hence the
        // second test.
        return dtStatusSucceed(query->findNearestPoly(&p.x, extents, &filter, &ref, out)) && ref;
    }
};

// What the engine gives an agent with radius 0.5, height 2 and high avoidance.
inline dtCrowdAgentParams AgentParams(float speed, float acceleration) {
    dtCrowdAgentParams p = {};
    p.radius = 0.5f;
    p.height = 2;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    // Scales with radius: 0.5 gives 6 here and 15 below.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    // Selects the last preset: 7 divisions, 3 rings, depth 3.
    p.obstacleAvoidanceType = 3;
    return p;
}
