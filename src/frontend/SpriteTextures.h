#pragma once

#include <map>
#include <memory>

#include "frontend/TextureSource.h"

class Sprite;

// The pictures of the sprites images show, decoded from their PNG files on first use and kept
// for the run, for the render thread to upload. A file that does not decode gives no picture
// (the image shows its colour).
class SpriteTextures {
public:
    // Null for none.
    const std::shared_ptr<const TextureSource>& Get(const Sprite& sprite);

private:
    std::map<const Sprite*, std::shared_ptr<const TextureSource>> textures;
};
