#include "frontend/GrassField.h"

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

void GrassField::Show(const std::shared_ptr<const GrassScatter::Tufts>& scatter) {
    if (scatter == shown) return;
    shown = scatter;
    for (size_t i = 0; i < tufts.size(); ++i)
        tufts[i].SetInstances(scatter ? (*scatter)[i] : std::vector<glm::vec4>());
}

void GrassField::Draw() const {
    for (const GpuMesh& mesh : tufts) mesh.DrawInstanced();
}
