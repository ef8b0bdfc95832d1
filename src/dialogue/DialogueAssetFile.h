#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/DialogueJsonFields.h"
#include "platform/core/ContentError.h"

namespace COLLOQUY {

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

}  // namespace COLLOQUY
