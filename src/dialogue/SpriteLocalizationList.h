#pragma once

#include <string>
#include <vector>

namespace COLLOQUY {

// A sprite per language under a key. Sprites are written by their asset names. Kept with the
// dialogue data; nothing reads it.
struct SpriteLocalizationList {
    std::string key;
    std::string englishText;  // a sprite's asset name
    std::vector<std::string> spriteList;
};

}  // namespace COLLOQUY
