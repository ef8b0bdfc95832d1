#pragma once

#include <string>
#include <vector>

namespace COLLOQUY {

// A text per language under a key. Kept with the dialogue data; nothing reads it.
struct StringLocalizationList {
    std::string key;
    std::string englishText;
    std::vector<std::string> stringList;
};

}  // namespace COLLOQUY
