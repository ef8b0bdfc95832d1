#include "frontend/GpuMeshes.h"

const GpuMesh* GpuMeshes::Get(const std::shared_ptr<const MeshSource>& source) {
    if (!source || source->Empty()) return nullptr;
    Upload& upload = uploads[source->slot];
    if (upload.source != source) {
        if (!upload.gpu) upload.gpu = std::make_unique<GpuMesh>();
        upload.gpu->Upload(source->data, source->dynamic);
        upload.source = source;
    }
    return upload.gpu.get();
}

void GpuMeshes::Sweep() {
    // A count of one is this store's own reference: the game has dropped the source and no
    // frame in hand names it, and nobody else can take a new reference to it.
    std::erase_if(uploads, [](const auto& entry) { return entry.second.source.use_count() == 1; });
}
