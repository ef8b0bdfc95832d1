#include "frontend/ShoreHeights.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/common.hpp>

#include "platform/graphics/HeightRaster.h"
#include "platform/graphics/PropMeshes.h"

namespace {

constexpr float kCell = 0.5f;  // metres between samples: finer than the foam's band

}  // namespace

ShoreHeights::~ShoreHeights() {
    if (texture) glDeleteTextures(1, &texture);
}

void ShoreHeights::Update(const std::vector<Source>& sources) {
    if (sources == made) return;
    made = sources;
    if (texture) glDeleteTextures(1, &texture);
    texture = 0;
    if (sources.empty()) return;
    std::vector<MeshData> meshes;
    glm::vec2 low(1e30f), high(-1e30f);
    for (const Source& s : sources) {
        meshes.push_back(
            PropMeshes::Build(s.kind, s.size, static_cast<uint32_t>(s.seed), glm::vec3(0.0f)));
        glm::vec3 a, b;
        meshes.back().Bounds(a, b);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
            const glm::vec3 w(s.toWorld * glm::vec4(corner, 1.0f));
            low = glm::min(low, glm::vec2(w.x, w.z));
            high = glm::max(high, glm::vec2(w.x, w.z));
        }
    }
    HeightRaster raster;
    raster.Cover(low - kCell, high + kCell, kCell);
    for (size_t i = 0; i < sources.size(); ++i) raster.Add(meshes[i], sources[i].toWorld);
    rect = {raster.Corner(), static_cast<float>(raster.Columns() - 1) * raster.Cell(),
            static_cast<float>(raster.Rows() - 1) * raster.Cell()};
    samples = {static_cast<float>(raster.Columns()), static_cast<float>(raster.Rows())};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, raster.Columns(), raster.Rows(), 0, GL_RED, GL_FLOAT,
                 raster.Heights().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
