#pragma once

#include <vector>

#include "dialogue/graph/LocalizationEnum.h"

namespace COLLOQUY {

// One language's value of a per-language text or sound. The value may be empty (no text, no clip).
template <class T>
struct LanguageGeneric {
    LocalizationEnum languageEnum = LocalizationEnum::English;
    T LanguageGenericType{};
};

// The entry that counts for a slot: the first one listed for it. Null when the list has none.
template <class T>
const LanguageGeneric<T>* FindLanguageEntry(const std::vector<LanguageGeneric<T>>& entries,
                                            LocalizationEnum slot) {
    for (const auto& entry : entries)
        if (entry.languageEnum == slot) return &entry;
    return nullptr;
}

}  // namespace COLLOQUY
