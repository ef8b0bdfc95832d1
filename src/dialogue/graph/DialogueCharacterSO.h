#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/graph/LanguageGeneric.h"
#include "platform/assets/Assets.h"
#include "platform/math/Color.h"

namespace COLLOQUY {

// A speaker: a name per language slot and the colour the name is shown in before each line.
class DialogueCharacterSO : public Asset {
public:
    static constexpr std::string_view kTypeName = "DialogueCharacterSO";

    std::vector<LanguageGeneric<std::string>> characterName;
    Color textColor{0.8f, 0.8f, 0.8f, 1.0f};

    // "#RRGGBB" of textColor; alpha is left out.
    std::string HexColor() const;
    // The name for the slot selected in the language settings asset "Languages", or a notice
    // in its place when there is no such asset.
    std::string GetName() const;

    // Speakers are named by their path under assets/, "characters/Vera.json".
    static std::string AssetPath(std::string_view name) { return std::string(name); }
    static std::unique_ptr<DialogueCharacterSO> LoadAsset(const std::filesystem::path& file);
};

}  // namespace COLLOQUY
