#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "dialogue/authoring/LocalizationLists.h"
#include "dialogue/graph/NodeRecords.h"
#include "platform/scene/FieldCodec.h"

namespace COLLOQUY {
class DialogueContainerSO;
class LocalizationManager;
}  // namespace COLLOQUY

// How the plain records of dialogue assets are read from JSON: each is an object with its fields
// by name (docs/dialogue-format.md), so that lists of them read through FieldCodec<std::vector>.
#define COLLOQUY_RECORD_CODEC(Record)                                             \
    template <>                                                                   \
    struct FieldCodec<Record> {                                                   \
        static void Read(const nlohmann::json& j, Record& out, LoadContext& ctx); \
    }

COLLOQUY_RECORD_CODEC(COLLOQUY::LanguageGeneric<std::string>);
COLLOQUY_RECORD_CODEC(COLLOQUY::LanguageGeneric<const AudioClip*>);
COLLOQUY_RECORD_CODEC(COLLOQUY::NodeLinkData);
COLLOQUY_RECORD_CODEC(COLLOQUY::DialogueNodePort);
COLLOQUY_RECORD_CODEC(COLLOQUY::EventAssetData);
COLLOQUY_RECORD_CODEC(COLLOQUY::StartNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::DialogueNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::DialogueChoiceNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::TimerChoiceNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::RandomNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::EndNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::EventNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::CommandNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::StringLocalizationList);
COLLOQUY_RECORD_CODEC(COLLOQUY::AudioLocalizationList);
COLLOQUY_RECORD_CODEC(COLLOQUY::TextureLocalizationList);
COLLOQUY_RECORD_CODEC(COLLOQUY::SpriteLocalizationList);

#undef COLLOQUY_RECORD_CODEC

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
