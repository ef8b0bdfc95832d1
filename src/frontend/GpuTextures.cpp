/*
 * Keeps one OpenGL texture per source, keyed by the source's address. Sync uploads newcomers and
 * then drops entries held only here; Get is a plain lookup between Syncs. Each entry's shared
 * reference keeps the address from being reused while it is a key.
 */
#include "frontend/GpuTextures.h"

#include <GL/gl.h>

GpuTextures::~GpuTextures() {
    for (auto& [key, upload] : textures)
        if (upload.id) glDeleteTextures(1, &upload.id);
}

void GpuTextures::Sync(const std::vector<std::shared_ptr<const TextureSource>>& sources) {
    for (const auto& source : sources) {
        if (!source) continue;
        Upload& upload = textures[source.get()];
        // A set source marks an entry already uploaded, so repeats in the list cost one lookup.
        if (upload.source) continue;
        upload.source = source;
        glGenTextures(1, &upload.id);
        glBindTexture(GL_TEXTURE_2D, upload.id);
        // The default minifying filter expects mipmaps; with only level 0 given, the texture would
        // be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (source->clampEdges) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source->width, source->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, source->rgba.data());
    }
    // A count of one is this map's own reference: nobody can bring the source back.
    std::erase_if(textures, [](auto& entry) {
        if (entry.second.source.use_count() != 1) return false;
        if (entry.second.id) glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

unsigned GpuTextures::Get(const void* source) const {
    const auto it = textures.find(source);
    return it == textures.end() ? 0 : it->second.id;
}
