#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "frontend/GpuMesh.h"
#include "frontend/MeshSource.h"

// The render thread's uploads of mesh sources, one set of buffers a slot: a source is uploaded
// the first time it is drawn, a newer source of the same slot replaces it in the same buffers,
// and a slot is let go once nobody but this store holds its source any more.
class GpuMeshes {
public:
    // Null for an empty source.
    const GpuMesh* Get(const std::shared_ptr<const MeshSource>& source);
    // Lets go of the uploads whose sources neither the game nor a frame in hand still hold.
    void Sweep();
    size_t Count() const { return uploads.size(); }

private:
    struct Upload {
        std::shared_ptr<const MeshSource> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<std::uint64_t, Upload> uploads;
};
