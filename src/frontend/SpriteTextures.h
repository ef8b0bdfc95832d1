#pragma once

#include <map>

class Sprite;

// OpenGL textures of the sprites images show, decoded from their PNG files on first use and
// kept for the run. A file that does not decode gives no texture (the image shows its colour).
class SpriteTextures {
public:
    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // 0 for none.
    unsigned Get(const Sprite& sprite);

private:
    std::map<const Sprite*, unsigned> textures;
};
