#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/FieldCodec.h"

namespace COLLOQUY {
class DialogueCharacterSO;
class DialogueContainerSO;
class DialogueEventSO;
class LocalizationManager;
}  // namespace COLLOQUY

// Fields that refer to dialogue assets, in scenes and in other dialogue assets: the asset's path
// under assets/ ("dialogues/Greeting.json"), or null for none. The language settings may also be
// named by their resource name, "Languages". The asset is loaded with the file that refers to
// it, and a reference to a missing or broken asset is an error of that file.
template <>
struct FieldCodec<const COLLOQUY::DialogueContainerSO*> {
    static void Read(const nlohmann::json& j, const COLLOQUY::DialogueContainerSO*& out,
                     LoadContext& ctx);
};

template <>
struct FieldCodec<const COLLOQUY::DialogueCharacterSO*> {
    static void Read(const nlohmann::json& j, const COLLOQUY::DialogueCharacterSO*& out,
                     LoadContext& ctx);
};

template <>
struct FieldCodec<const COLLOQUY::DialogueEventSO*> {
    static void Read(const nlohmann::json& j, const COLLOQUY::DialogueEventSO*& out,
                     LoadContext& ctx);
};

// The language settings are the one dialogue asset with run-time state (the selected language),
// so components hold them writable.
template <>
struct FieldCodec<COLLOQUY::LocalizationManager*> {
    static void Read(const nlohmann::json& j, COLLOQUY::LocalizationManager*& out,
                     LoadContext& ctx);
};
