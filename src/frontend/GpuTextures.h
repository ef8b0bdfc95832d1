#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/TextureSource.h"

// The render thread's OpenGL textures of texture sources, uploaded the first time a frame
// brings them and kept while the game still holds them.
class GpuTextures {
public:
    GpuTextures() = default;
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // Uploads the sources not seen before and lets go of those nobody else holds.
    void Sync(const std::vector<std::shared_ptr<const TextureSource>>& sources);
    // The texture of a source Sync has seen, 0 for any other.
    unsigned Get(const void* source) const;

private:
    struct Upload {
        std::shared_ptr<const TextureSource> source;
        unsigned id = 0;
    };
    std::unordered_map<const void*, Upload> textures;
};
