#pragma once

#include <filesystem>

#include "dialogue/DialogueAssetFile.h"

namespace COLLOQUY {

class ColloquySettings;
class DialogueCharacterSO;
class DialogueContainerSO;
class DialogueEventSO;
class LocalizationManager;

// Each reads one kind of dialogue asset with every problem it has; the assets' LoadAsset report
// the first. `isle check` uses these to list them all.
DialogueAssetRead<DialogueContainerSO> ReadDialogueContainerFile(const std::filesystem::path& file);
DialogueAssetRead<DialogueCharacterSO> ReadDialogueCharacterFile(const std::filesystem::path& file);
DialogueAssetRead<LocalizationManager> ReadLocalizationManagerFile(
    const std::filesystem::path& file);
DialogueAssetRead<DialogueEventSO> ReadDialogueEventFile(const std::filesystem::path& file);
DialogueAssetRead<ColloquySettings> ReadColloquySettingsFile(const std::filesystem::path& file);

// The first problem of a read, thrown; the asset otherwise.
template <class T>
std::unique_ptr<T> TakeOrThrow(DialogueAssetRead<T> read) {
    if (!read.errors.empty()) throw ContentException(read.errors.front());
    return std::move(read.asset);
}

}  // namespace COLLOQUY
