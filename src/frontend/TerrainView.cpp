#include "frontend/TerrainView.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/graphics/TerrainMesh.h"
#include "platform/physics/TerrainCollider.h"

namespace {

constexpr int kChunkCells = 32;

}  // namespace

TerrainView::TerrainView(const TerrainCollider& terrain, const HeightMap* paths)
    : size(terrain.Size()) {
    for (int z = 0; z + 1 < terrain.SamplesZ(); z += kChunkCells)
        for (int x = 0; x + 1 < terrain.SamplesX(); x += kChunkCells) {
            const MeshData data = TerrainMesh::BuildChunk(terrain, paths, x, z, kChunkCells);
            if (data.Empty()) continue;
            Chunk chunk;
            chunk.mesh = std::make_unique<GpuMesh>();
            chunk.mesh->Upload(data);
            chunk.center = chunk.mesh->Center();
            chunk.radius = chunk.mesh->Radius();
            chunks.push_back(std::move(chunk));
        }
    // Heights are world metres above the terrain's origin; the sea adds the origin's height.
    std::vector<float> heights = terrain.Heights();
    glGenTextures(1, &heightTexture);
    glBindTexture(GL_TEXTURE_2D, heightTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, terrain.SamplesX(), terrain.SamplesZ(), 0, GL_RED,
                 GL_FLOAT, heights.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TerrainView::~TerrainView() {
    if (heightTexture) glDeleteTextures(1, &heightTexture);
}

glm::vec4 TerrainView::GroundRect(const glm::mat4& toWorld) const {
    const glm::vec3 corner(toWorld[3]);
    const glm::vec3 far(toWorld * glm::vec4(size.x, 0.0f, size.y, 1.0f));
    return {corner.x, corner.z, far.x - corner.x, far.z - corner.z};
}
