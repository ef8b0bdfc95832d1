#include "frontend/SpriteTextures.h"

#include <GL/gl.h>
#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"

SpriteTextures::~SpriteTextures() {
    for (const auto& [sprite, texture] : textures)
        if (texture) glDeleteTextures(1, &texture);
}

unsigned SpriteTextures::Get(const Sprite& sprite) {
    if (auto it = textures.find(&sprite); it != textures.end()) return it->second;
    GLuint texture = 0;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(sprite.File().string().c_str(), &width, &height, &channels, 4);
    if (pixels) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        stbi_image_free(pixels);
    } else {
        Log::Warning("sprite " + sprite.File().string() +
                     " does not decode: " + stbi_failure_reason());
    }
    textures.emplace(&sprite, texture);
    return texture;
}
