#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/graph/LocalizationEnum.h"
#include "dialogue/graph/SystemLanguage.h"
#include "platform/assets/Assets.h"
#include "save/SavedKeys.h"

namespace COLLOQUY {

// The language settings: the languages the dialogues are written in, in slot order, and the
// selected one. The one asset of the game is found under the resource name "Languages"; its
// selected language is the run's state and changes while the game runs.
class LocalizationManager : public Asset {
public:
    static constexpr std::string_view kTypeName = "LocalizationManager";
    static constexpr std::string_view k_LocalizationManagerPath = "assets/dialogue/Languages.json";
    static constexpr std::string_view kResourceName = "Languages";
    static constexpr std::string_view kSelectedKey = SavedKeys::kSelectedLocalization;
    // The selected language changes while the game runs; the asset layer hands it out writable.
    static constexpr bool kRunTimeState = true;

    // Never set by the dialogue system; kept for the authoring tool.
    static LocalizationManager* Instance() { return _instance; }

    std::vector<SystemLanguage> lang;  // position i is language slot i
    SystemLanguage selectedLang = SystemLanguage::English;

    // The slot of the selected language: the first position of `lang` whose language has the
    // same name, else slot 0.
    LocalizationEnum SelectedLang() const;
    // selectedLang ← `language`, stored as an integer under "SelectedLocalization".
    void SaveLocalization(SystemLanguage language);
    // selectedLang ← the integer stored under "SelectedLocalization", or 0 when there is none.
    void LoadLocalization();
    // The language chosen in an earlier run comes back; with no choice stored the selected
    // language stays as it is.
    void LoadStoredChoice();
    // The language's name in its own tongue.
    std::string LocalizationLocalizationName(SystemLanguage language) const;

    // The asset "Languages", loaded on first use; null when it is missing or broken.
    static LocalizationManager* FindLanguages();

    // A bare name is a settings asset in assets/dialogue/ ("Languages"); a path is taken as it
    // is, so "dialogue/Languages.json" names the same asset.
    static std::string AssetPath(std::string_view name);
    static std::unique_ptr<LocalizationManager> LoadAsset(const std::filesystem::path& file);

private:
    inline static LocalizationManager* _instance = nullptr;
};

}  // namespace COLLOQUY
