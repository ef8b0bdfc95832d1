#pragma once

#include <string>
#include <vector>

class AudioClip;

namespace COLLOQUY {

// Per-language tables under a key, kept with the dialogue data for the authoring tool; nothing
// at run time reads them. Sprites and textures are written by their asset names.

struct StringLocalizationList {
    std::string key;
    std::string englishText;
    std::vector<std::string> stringList;
};

struct AudioLocalizationList {
    std::string key;
    const AudioClip* englishText = nullptr;
    std::vector<const AudioClip*> audioList;
};

struct TextureLocalizationList {
    std::string key;
    std::string englishText;  // a texture's asset name
    std::vector<std::string> textureList;
};

struct SpriteLocalizationList {
    std::string key;
    std::string englishText;  // a sprite's asset name
    std::vector<std::string> spriteList;
};

}  // namespace COLLOQUY
