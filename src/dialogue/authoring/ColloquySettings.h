#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"
#include "platform/scene/Template.h"

namespace COLLOQUY {

enum class ColloquyTheme : int32_t { Dark = 0, PureDark = 1 };

// The dialogue authoring tool's settings. Stored with the game's assets; nothing at run time
// reads them.
class ColloquySettings : public Asset {
public:
    static constexpr std::string_view kTypeName = "ColloquySettings";
    static constexpr std::string_view k_CampaingPath = "assets/dialogue/ColloquySettings.json";

    // Never set by the dialogue system; kept for the authoring tool.
    static ColloquySettings* Instance() { return _instance; }

    TemplateRef DialogueTemplate;
    ColloquyTheme Theme = ColloquyTheme::Dark;
    bool AutoSave = true;
    float AutoSaveInterval = 15.0f;
    bool AutoSaveLogs = true;
    bool ManualSaveLogs = true;
    bool LoadLogs = true;

    // Like the language settings, a bare name is a file in assets/dialogue/.
    static std::string AssetPath(std::string_view name);
    static std::unique_ptr<ColloquySettings> LoadAsset(const std::filesystem::path& file);

private:
    inline static ColloquySettings* _instance = nullptr;
};

}  // namespace COLLOQUY

template <>
struct EnumNames<COLLOQUY::ColloquyTheme> {
    static constexpr std::array names{"Dark", "PureDark"};
};
