/*
 * Draws a scatter of tufts with one instanced mesh per variant. Show takes the scatter, Cull picks
 * the tufts in view and uploads them, and Draw issues whatever the last Cull left in the instance
 * buffers. A new scatter therefore appears only after the next Cull, while a null one empties the
 * buffers at once.
 */
#include "frontend/GrassField.h"

#include <glm/geometric.hpp>

#include "platform/graphics/PropMeshes.h"

GrassField::GrassField() {
    for (int i = 0; i < kVariants; ++i)
        tufts[static_cast<size_t>(i)].Upload(PropMeshes::Build(
            MeshKind::Grass, glm::vec3(1.0f), 100u + static_cast<uint32_t>(i), glm::vec3(-1.0f)));
}

void GrassField::Clear() {
    Show(nullptr);
}

size_t GrassField::TuftCount() const {
    size_t n = 0;
    if (shown)
        for (const auto& list : *shown) n += list.size();
    return n;
}

size_t GrassField::DrawnCount() const {
    size_t n = 0;
    for (const auto& list : drawn) n += list.size();
    return n;
}

void GrassField::Show(const std::shared_ptr<const GrassScatter::Tufts>& scatter) {
    if (scatter == shown) return;
    shown = scatter;
    // Forces the next Cull to run even if the view has not moved and its planes compare equal.
    shownSinceCull = true;
    if (!scatter) {
        for (auto& list : drawn) list.clear();
        for (GpuMesh& mesh : tufts) mesh.SetInstances({});
    }
}

void GrassField::Cull(const std::vector<glm::vec4>& planes) {
    if (!shown || (!shownSinceCull && planes == culledWith)) return;
    shownSinceCull = false;
    culledWith = planes;
    // A tuft is at most 0.3 m tall (1.3 × scaled), leaning out by less than that.
    constexpr float kReach = 0.45f;
    for (size_t v = 0; v < tufts.size(); ++v) {
        drawn[v].clear();
        for (const glm::vec4& tuft : (*shown)[v]) {
            const glm::vec3 center = glm::vec3(tuft) + glm::vec3(0.0f, kReach * 0.5f, 0.0f);
            bool inside = true;
            for (const glm::vec4& p : planes)
                if (glm::dot(glm::vec3(p), center) + p.w < -kReach * tuft.w) {
                    inside = false;
                    break;
                }
            if (inside) drawn[v].push_back(tuft);
        }
        tufts[v].SetInstances(drawn[v]);
    }
}

void GrassField::Draw() const {
    for (const GpuMesh& mesh : tufts) mesh.DrawInstanced();
}
