/*
 * Uploads a terrain's chunk meshes and height grid once, at construction, and afterwards only
 * hands them out. It needs a current OpenGL context when made and when destroyed.
 */
#include "frontend/TerrainView.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "frontend/TerrainSource.h"

TerrainView::TerrainView(const TerrainSource& terrain) : size(terrain.size) {
    for (const TerrainSource::Chunk& data : terrain.chunks) {
        Chunk chunk;
        chunk.mesh = std::make_unique<GpuMesh>();
        chunk.mesh->Upload(data.mesh);
        chunk.center = data.center;
        chunk.radius = data.radius;
        chunks.push_back(std::move(chunk));
    }
    // Heights are world metres above the terrain's origin; the sea adds the origin's height.
    glGenTextures(1, &heightTexture);
    glBindTexture(GL_TEXTURE_2D, heightTexture);
    // Unpack alignment is global state another upload may have changed; rows of 4-byte floats are
    // packed tightly under 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, terrain.samplesX, terrain.samplesZ, 0, GL_RED, GL_FLOAT,
                 terrain.heights.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TerrainView::~TerrainView() {
    if (heightTexture) glDeleteTextures(1, &heightTexture);
}

// Transforms the origin and the opposite corner and returns their difference as the size. A 100 by
// 80 terrain moved by (10, 5, -20) gives (10, -20, 100, 80).
glm::vec4 TerrainView::GroundRect(const glm::mat4& toWorld) const {
    const glm::vec3 corner(toWorld[3]);
    const glm::vec3 far(toWorld * glm::vec4(size.x, 0.0f, size.y, 1.0f));
    return {corner.x, corner.z, far.x - corner.x, far.z - corner.z};
}
