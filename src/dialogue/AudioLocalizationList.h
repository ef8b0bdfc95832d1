#pragma once

#include <string>
#include <vector>

class AudioClip;

namespace COLLOQUY {

// A sound per language under a key. Kept with the dialogue data; nothing reads it.
struct AudioLocalizationList {
    std::string key;
    const AudioClip* englishText = nullptr;
    std::vector<const AudioClip*> audioList;
};

}  // namespace COLLOQUY
