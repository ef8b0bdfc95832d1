/*
 * Keeps the selected language, stores it in the preferences as an integer and translates it into a
 * slot for per-language entries. Saving updates the member and the preference together, while
 * loading goes through a range check.
 */
#include "dialogue/graph/LocalizationManager.h"

#include "dialogue/graph/LanguageDisplayName.h"
#include "dialogue/loading/DialogueAssetReaders.h"
#include "platform/core/ContentError.h"
#include "platform/prefs/Prefs.h"

namespace COLLOQUY {

LocalizationEnum LocalizationManager::SelectedLang() const {
    // By name, as the languages were always matched; values without a name match by number.
    const std::string selected = SystemLanguageName(selectedLang);
    // If `lang` holds English then Polish and Polish is selected, the match at position 1 gives
    // slot 1.
    for (size_t i = 0; i < lang.size(); ++i)
        if (SystemLanguageName(lang[i]) == selected) return static_cast<LocalizationEnum>(i);
    return LocalizationEnum::English;
}

void LocalizationManager::SaveLocalization(SystemLanguage language) {
    selectedLang = language;
    Prefs().SetInt(kSelectedKey, static_cast<int>(language));
}

void LocalizationManager::LoadLocalization() {
    // Without a stored value the default 0 passes the range check below and replaces the selected
    // language.
    const int stored = Prefs().GetInt(kSelectedKey, 0);
    // A stored number that names no language (a hand-edited store) counts as an unknown one.
    selectedLang = stored >= 0 && stored <= static_cast<int>(SystemLanguage::Unknown)
                       ? static_cast<SystemLanguage>(stored)
                       : SystemLanguage::Unknown;
}

// The key is tested first because loading without one would overwrite the asset's own selection
// with value 0.
void LocalizationManager::LoadStoredChoice() {
    if (Prefs().HasKey(kSelectedKey)) LoadLocalization();
}

std::string LocalizationManager::LocalizationLocalizationName(SystemLanguage language) const {
    return LanguageDisplayName(language);
}

LocalizationManager* LocalizationManager::FindLanguages() {
    try {
        // The asset is returned writable, so a language saved through this pointer is seen by
        // later callers.
        return &Assets::LoadWritable<LocalizationManager>(kResourceName);
    } catch (const ContentException&) {
        // Only content errors become null; other exceptions pass through to the caller.
        return nullptr;
    }
}

std::string LocalizationManager::AssetPath(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return "dialogue/" + std::string(name) + ".json";
}

}  // namespace COLLOQUY
