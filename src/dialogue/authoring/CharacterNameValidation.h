#pragma once

namespace COLLOQUY {

class DialogueCharacterSO;

// What the authoring tool does whenever a speaker is edited: keeps exactly one name entry per
// language slot, appending empty names for missing slots (each entry's slot is its position)
// and dropping entries past the last slot.
void ValidateCharacterNames(DialogueCharacterSO& character);

}  // namespace COLLOQUY
