#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/loading/JsonFields.h"
#include "platform/core/ContentError.h"

namespace COLLOQUY {

class ColloquySettings;
class DialogueCharacterSO;
class DialogueContainerSO;
class DialogueEventSO;
class LocalizationManager;

// Reads a dialogue asset file and hands its top object to `read`; returns every problem found
// (a syntax error, or each bad field), each naming the file and the JSON pointer.
// `what` names the top object in messages.
std::vector<ContentError> ReadDialogueJson(const std::filesystem::path& file, std::string what,
                                           const std::function<void(JsonFields&)>& read);

template <class T>
struct DialogueAssetRead {
    std::unique_ptr<T> asset;  // null when the file has problems
    std::vector<ContentError> errors;
};

// Reads an asset of type T, whose file must say `"type": T::kTypeName`; `read(fields, asset)`
// reads its other fields.
template <class T, class Read>
DialogueAssetRead<T> ReadDialogueAssetFile(const std::filesystem::path& file, Read&& read) {
    DialogueAssetRead<T> result;
    auto asset = std::make_unique<T>();
    result.errors = ReadDialogueJson(file, std::string(T::kTypeName), [&](JsonFields& fields) {
        fields.RequireType(T::kTypeName);
        read(fields, *asset);
    });
    if (result.errors.empty()) result.asset = std::move(asset);
    return result;
}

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
