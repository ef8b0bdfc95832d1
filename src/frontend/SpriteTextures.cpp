/*
 * Caches decoded pictures by the sprite's address, so a sprite must stay in place while its entry
 * is used.
 */
#include "frontend/SpriteTextures.h"

#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"

const std::shared_ptr<const TextureSource>& SpriteTextures::Get(const Sprite& sprite) {
    if (auto it = textures.find(&sprite); it != textures.end()) return it->second;
    std::string failure;
    std::shared_ptr<const TextureSource> texture =
        TextureSource::Decode(sprite.File().string(), true, failure);
    if (!texture) Log::Warning("sprite " + sprite.File().string() + " does not decode: " + failure);
    // Null is stored too, so a bad file is decoded and logged once.
    return textures.emplace(&sprite, std::move(texture)).first->second;
}
