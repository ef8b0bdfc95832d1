#pragma once

#include <string>
#include <vector>

#include "platform/navigation/NavMeshSettings.h"

struct NavGeometry;

// A built navigation mesh as data: what Detour needs to make a dtNavMesh, and what the cache
// keeps. Tiles are square, `tileWidth` metres wide, laid out from `origin` along x and z.
struct NavMeshData {
    struct Tile {
        int x = 0, z = 0;
        std::vector<unsigned char> data;  // as dtCreateNavMeshData made it
    };
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    int maxTiles = 0;
    int maxPolys = 0;
    std::vector<Tile> tiles;
};

// Builds navigation meshes with Recast, tile by tile.
class NavMeshBuilder {
public:
    // False with the reason in `problem` when no mesh can be made.
    static bool Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                      NavMeshData& out, std::string& problem);
};
