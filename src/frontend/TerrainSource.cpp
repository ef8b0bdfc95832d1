/*
 * Cuts a terrain's sample grid into square chunks, each with a mesh and a bounding sphere, and
 * copies its heights.
 */
#include "frontend/TerrainSource.h"

#include <glm/geometric.hpp>

#include "platform/graphics/TerrainMesh.h"
#include "platform/physics/TerrainCollider.h"

namespace {

constexpr int kChunkCells = 32;

}  // namespace

std::shared_ptr<const TerrainSource> TerrainSource::Build(const TerrainCollider& terrain,
                                                          const HeightMap* paths) {
    auto source = std::make_shared<TerrainSource>();
    source->size = terrain.Size();
    source->samplesX = terrain.SamplesX();
    source->samplesZ = terrain.SamplesZ();
    // Cells lie between samples: 65 samples make 64 cells, so chunks start at 0 and 32 and none
    // starts at 64.
    for (int z = 0; z + 1 < terrain.SamplesZ(); z += kChunkCells)
        for (int x = 0; x + 1 < terrain.SamplesX(); x += kChunkCells) {
            Chunk chunk;
            chunk.mesh = TerrainMesh::BuildChunk(terrain, paths, x, z, kChunkCells);
            // Skipped chunks leave no gap, so an index in chunks does not tell the grid position.
            if (chunk.mesh.Empty()) continue;
            glm::vec3 low, high;
            chunk.mesh.Bounds(low, high);
            chunk.center = (low + high) * 0.5f;
            // Half the box's diagonal reaches its corners from the centre.
            chunk.radius = glm::length(high - low) * 0.5f;
            source->chunks.push_back(std::move(chunk));
        }
    source->heights = terrain.Heights();
    return source;
}
