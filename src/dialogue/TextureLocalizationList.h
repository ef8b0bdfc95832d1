#pragma once

#include <string>
#include <vector>

namespace COLLOQUY {

// A texture per language under a key. Textures are written by their asset names. Kept with the
// dialogue data; nothing reads it.
struct TextureLocalizationList {
    std::string key;
    std::string englishText;  // a texture's asset name
    std::vector<std::string> textureList;
};

}  // namespace COLLOQUY
