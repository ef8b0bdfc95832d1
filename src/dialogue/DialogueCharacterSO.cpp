/*
 * Builds a dialogue character from its JSON file and supplies its display name and colour. The
 * name is looked up by the language selected at the moment of the call, so a language switch takes
 * effect at the next GetName. ReadDialogueCharacterFile returns the errors it gathered, while
 * LoadAsset throws the first of them.
 */
#include "dialogue/DialogueCharacterSO.h"

#include "dialogue/ColorHex.h"
#include "dialogue/DialogueAssetReaders.h"
#include "dialogue/DialogueRecordCodecs.h"
#include "dialogue/LocalizationManager.h"
#include "platform/graphics/ColorCodec.h"

namespace COLLOQUY {

std::string DialogueCharacterSO::HexColor() const {
    return "#" + ColorHexRgb(textColor);
}

std::string DialogueCharacterSO::GetName() const {
    const LocalizationManager* languages = LocalizationManager::FindLanguages();
    // This text is returned in place of the name, so it appears wherever the caller shows names.
    if (!languages) return "Can't find Localization Manager in scene";
    // A speaker without a name for the slot is shown nameless rather than stopping the line.
    const auto* entry = FindLanguageEntry(characterName, languages->SelectedLang());
    return entry ? entry->LanguageGenericType : std::string();
}

DialogueAssetRead<DialogueCharacterSO> ReadDialogueCharacterFile(
    const std::filesystem::path& file) {
    return ReadDialogueAssetFile<DialogueCharacterSO>(
        file, [](JsonFields& f, DialogueCharacterSO& c) {
            f.Optional("characterName", c.characterName);
            f.Optional("textColor", c.textColor);
        });
}

std::unique_ptr<DialogueCharacterSO> DialogueCharacterSO::LoadAsset(
    const std::filesystem::path& file) {
    return TakeOrThrow(ReadDialogueCharacterFile(file));
}

}  // namespace COLLOQUY
