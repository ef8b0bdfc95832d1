#include "dialogue/graph/DialogueCharacterSO.h"

#include "dialogue/graph/ColorHex.h"
#include "dialogue/graph/LocalizationManager.h"
#include "dialogue/loading/DialogueAssetReaders.h"
#include "dialogue/loading/DialogueFieldCodecs.h"
#include "platform/graphics/ColorCodec.h"

namespace COLLOQUY {

std::string DialogueCharacterSO::HexColor() const {
    return "#" + ColorHexRgb(textColor);
}

std::string DialogueCharacterSO::GetName() const {
    const LocalizationManager* languages = LocalizationManager::FindLanguages();
    if (!languages) return "Can't find Localization Manager in scene";
    // A speaker without a name for the slot is shown nameless rather than stopping the line.
    const auto* entry = FindLanguageEntry(characterName, languages->SelectedLang());
    return entry ? entry->LanguageGenericType : std::string();
}

}  // namespace COLLOQUY
