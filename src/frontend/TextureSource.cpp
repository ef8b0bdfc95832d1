/*
 * Decodes an image file through stb_image into pixels the returned object owns.
 */
#include "frontend/TextureSource.h"

#include <stb_image.h>

std::shared_ptr<const TextureSource> TextureSource::Decode(const std::string& file, bool clampEdges,
                                                           std::string& failure) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        failure = stbi_failure_reason() ? stbi_failure_reason() : "unknown";
        return nullptr;
    }
    auto texture = std::make_shared<TextureSource>();
    texture->width = width;
    texture->height = height;
    texture->clampEdges = clampEdges;
    // Widening width first keeps the whole product in size_t, beyond int's range.
    texture->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return texture;
}
