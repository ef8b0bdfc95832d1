#pragma once

#include "platform/graphics/MeshData.h"

class TerrainCollider;
class HeightMap;

// The drawn ground of a TerrainCollider, from the very samples its physics and the navigation
// bake use, in the terrain object's own frame (the corner at the origin). It is cut into square
// chunks, so what is far or behind the eye is skipped. Each corner's colour carries, in red, how
// trodden it is (from the optional path mask); the shader paints sand, grass, rock and path.
class TerrainMesh {
public:
    // The chunk of `cells` × `cells` cells from sample (x0, z0), cut at the terrain's edge.
    static MeshData BuildChunk(const TerrainCollider& terrain, const HeightMap* paths, int x0,
                               int z0, int cells);
    // The height at a point of the terrain's frame, between the samples as the triangles are;
    // the nearest edge outside the terrain.
    static float HeightAt(const TerrainCollider& terrain, float x, float z);
    // The path mask at a point of the terrain's frame, 0 … 1.
    static float PathAt(const TerrainCollider& terrain, const HeightMap* paths, float x, float z);
};
