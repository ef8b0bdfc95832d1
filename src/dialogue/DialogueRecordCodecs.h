/*
 * Declares one FieldCodec specialization for each record type found in dialogue assets. Each has a
 * static Read that fills an existing record from a JSON value and is given the load context. A
 * specialization must be declared before anything would instantiate the general template for the
 * same type, so code that reads these records has to include this header first.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "dialogue/AudioLocalizationList.h"
#include "dialogue/CommandNodeData.h"
#include "dialogue/DialogueChoiceNodeData.h"
#include "dialogue/DialogueNodeData.h"
#include "dialogue/DialogueNodePort.h"
#include "dialogue/EndNodeData.h"
#include "dialogue/EventNodeData.h"
#include "dialogue/LanguageGeneric.h"
#include "dialogue/NodeLinkData.h"
#include "dialogue/RandomNodeData.h"
#include "dialogue/SpriteLocalizationList.h"
#include "dialogue/StartNodeData.h"
#include "dialogue/StringLocalizationList.h"
#include "dialogue/TextureLocalizationList.h"
#include "dialogue/TimerChoiceNodeData.h"
#include "platform/scene/FieldCodec.h"

// How the plain records of dialogue assets are read from JSON: each is an object with its fields
// by name (docs/dialogue-format.md), so that lists of them read through FieldCodec<std::vector>.
#define COLLOQUY_RECORD_CODEC(Record)                                             \
    template <>                                                                   \
    struct FieldCodec<Record> {                                                   \
        static void Read(const nlohmann::json& j, Record& out, LoadContext& ctx); \
    }

// The macro leaves off the closing semicolon, so each use supplies it. It takes a single argument,
// so a type with a comma in its template list would be split in two.
COLLOQUY_RECORD_CODEC(COLLOQUY::LanguageGeneric<std::string>);
// The const belongs to the type: only a list of pointers to const clips matches this codec.
COLLOQUY_RECORD_CODEC(COLLOQUY::LanguageGeneric<const AudioClip*>);
COLLOQUY_RECORD_CODEC(COLLOQUY::NodeLinkData);
COLLOQUY_RECORD_CODEC(COLLOQUY::DialogueNodePort);
COLLOQUY_RECORD_CODEC(COLLOQUY::EventAssetData);
COLLOQUY_RECORD_CODEC(COLLOQUY::StartNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::DialogueNodeData);
COLLOQUY_RECORD_CODEC(COLLOQUY::DialogueChoiceNodeData);
// Timer choice, random, event and command nodes are readable too, although DialogueManager does
// not run them.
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
