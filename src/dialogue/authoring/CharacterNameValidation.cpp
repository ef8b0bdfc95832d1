/*
 * Pads or cuts a speaker's name list to the slot count; existing entries within it stay untouched.
 */
#include "dialogue/authoring/CharacterNameValidation.h"

#include "dialogue/graph/DialogueCharacterSO.h"

namespace COLLOQUY {

void ValidateCharacterNames(DialogueCharacterSO& character) {
    auto& names = character.characterName;
    constexpr auto slots = static_cast<size_t>(kLocalizationSlotCount);
    // The size before the push is the new entry's slot: with one name present, the added one gets
    // slot 1.
    while (names.size() < slots)
        names.push_back({static_cast<LocalizationEnum>(names.size()), std::string()});
    if (names.size() > slots) names.resize(slots);
}

}  // namespace COLLOQUY
