/*
 * Reads the JSON of dialogue assets into plain records, and asset paths into pointers. A record
 * codec hands its object to ReadRecord, whose JsonFields looks up the fields that a lambda asks
 * for by key and then reports the keys that were not asked for. Members are read through the codec
 * of their own type. The pointer codecs at the end go through LoadReferenced, which loads the
 * target while the referring asset is still being read. Errors go to the LoadContext passed along,
 * so one pass can gather several.
 */
#include "dialogue/loading/DialogueFieldCodecs.h"

#include <string>

#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/graph/DialogueEventSO.h"
#include "dialogue/graph/LocalizationManager.h"
#include "dialogue/loading/JsonFields.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ContentError.h"

using namespace COLLOQUY;

namespace {

// An absent text is written null and reads as the empty string.
void ReadText(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    // Only a null written in the file gets here; for a key left out this is not called, and the
    // record keeps its text.
    if (j.is_null()) {
        out.clear();
        return;
    }
    FieldCodec<std::string>::Read(j, out, ctx);
}

// NodeGuid is required because links and answers point to nodes by it. In a hand-written graph
// ExpandHandWrittenGraph fills it in from the name, so the expansion has to come before this read.
void ReadBaseNode(JsonFields& f, BaseNodeData& node) {
    f.Required("NodeGuid", node.NodeGuid);
    f.Optional("Position", node.Position);
}

// The seven fields that lines, choices and timer choices share.
template <class Line>
void ReadLineNode(JsonFields& f, Line& node) {
    ReadBaseNode(f, node);
    f.Optional("DialogueNodePorts", node.DialogueNodePorts);
    f.Optional("AudioClips", node.AudioClips);
    f.Optional("Character", node.Character);
    f.Optional("AvatarPos", node.AvatarPos);
    f.Optional("AvatarType", node.AvatarType);
    f.Optional("TextType", node.TextType);
    f.Optional("Duration", node.Duration);
}

// The JsonFields constructor rejects a value that is no object, `fill` reads the fields, and
// Finish compares the object's keys with those `fill` asked for. Finish must stay last: a field
// asked for after it would already have been reported as unknown.
template <class Record, class Fill>
void ReadRecord(const nlohmann::json& j, Record& out, LoadContext& ctx, const char* what,
                Fill&& fill) {
    JsonFields f(j, ctx, what);
    fill(f, out);
    f.Finish();
}

}  // namespace

void FieldCodec<LanguageGeneric<std::string>>::Read(const nlohmann::json& j,
                                                    LanguageGeneric<std::string>& out,
                                                    LoadContext& ctx) {
    ReadRecord(j, out, ctx, "language entry", [&](JsonFields& f, LanguageGeneric<std::string>& e) {
        f.Required("languageEnum", e.languageEnum);
        // With and ReadText stand in for Optional so that null is accepted and gives an empty
        // text.
        f.With("LanguageGenericType", false,
               [&](const nlohmann::json& v) { ReadText(v, e.LanguageGenericType, ctx); });
    });
}

void FieldCodec<LanguageGeneric<const AudioClip*>>::Read(const nlohmann::json& j,
                                                         LanguageGeneric<const AudioClip*>& out,
                                                         LoadContext& ctx) {
    ReadRecord(j, out, ctx, "language entry",
               [](JsonFields& f, LanguageGeneric<const AudioClip*>& e) {
                   f.Required("languageEnum", e.languageEnum);
                   f.Optional("LanguageGenericType", e.LanguageGenericType);
               });
}

void FieldCodec<NodeLinkData>::Read(const nlohmann::json& j, NodeLinkData& out, LoadContext& ctx) {
    // Both ends are required. Whether nodes with these GUIDs exist is not looked at here.
    ReadRecord(j, out, ctx, "NodeLinkData", [](JsonFields& f, NodeLinkData& l) {
        f.Required("BaseNodeGuid", l.BaseNodeGuid);
        f.Required("TargetNodeGuid", l.TargetNodeGuid);
    });
}

void FieldCodec<DialogueNodePort>::Read(const nlohmann::json& j, DialogueNodePort& out,
                                        LoadContext& ctx) {
    ReadRecord(j, out, ctx, "DialogueNodePort", [](JsonFields& f, DialogueNodePort& p) {
        // The node the answer leads to. For a choice's answer the expander writes it from "next";
        // if that name could not be resolved and the file gives no InputGuid either, the missing
        // field is reported here as well.
        f.Required("InputGuid", p.InputGuid);
        f.Optional("OutputGuid", p.OutputGuid);
        f.Optional("TextLanguage", p.TextLanguage);
    });
}

void FieldCodec<EventAssetData>::Read(const nlohmann::json& j, EventAssetData& out,
                                      LoadContext& ctx) {
    ReadRecord(j, out, ctx, "EventAssetData", [](JsonFields& f, EventAssetData& e) {
        f.Optional("DialogueEventSO", e.DialogueEventSO);
    });
}

void FieldCodec<StartNodeData>::Read(const nlohmann::json& j, StartNodeData& out,
                                     LoadContext& ctx) {
    ReadRecord(j, out, ctx, "StartNodeData", [](JsonFields& f, StartNodeData& n) {
        ReadBaseNode(f, n);
        f.Optional("startID", n.startID);
    });
}

void FieldCodec<DialogueNodeData>::Read(const nlohmann::json& j, DialogueNodeData& out,
                                        LoadContext& ctx) {
    // The shared fields are the whole record, so a field added to ReadLineNode becomes valid for
    // lines, choices and timer choices alike.
    ReadRecord(j, out, ctx, "DialogueNodeData",
               [](JsonFields& f, DialogueNodeData& n) { ReadLineNode(f, n); });
}

void FieldCodec<DialogueChoiceNodeData>::Read(const nlohmann::json& j, DialogueChoiceNodeData& out,
                                              LoadContext& ctx) {
    ReadRecord(j, out, ctx, "DialogueChoiceNodeData",
               [](JsonFields& f, DialogueChoiceNodeData& n) { ReadLineNode(f, n); });
}

void FieldCodec<TimerChoiceNodeData>::Read(const nlohmann::json& j, TimerChoiceNodeData& out,
                                           LoadContext& ctx) {
    ReadRecord(j, out, ctx, "TimerChoiceNodeData", [](JsonFields& f, TimerChoiceNodeData& n) {
        ReadLineNode(f, n);
        // Only timer choices ask for this key; on a plain choice Finish reports "time" as unknown.
        f.Optional("time", n.time);
    });
}

void FieldCodec<RandomNodeData>::Read(const nlohmann::json& j, RandomNodeData& out,
                                      LoadContext& ctx) {
    ReadRecord(j, out, ctx, "RandomNodeData", [](JsonFields& f, RandomNodeData& n) {
        ReadBaseNode(f, n);
        // Of the line fields this node takes only the ports, hence ReadBaseNode and not
        // ReadLineNode: a "Duration" here is an error.
        f.Optional("DialogueNodePorts", n.DialogueNodePorts);
    });
}

void FieldCodec<EndNodeData>::Read(const nlohmann::json& j, EndNodeData& out, LoadContext& ctx) {
    ReadRecord(j, out, ctx, "EndNodeData", [](JsonFields& f, EndNodeData& n) {
        ReadBaseNode(f, n);
        f.Optional("EndNodeType", n.EndNodeType);
    });
}

void FieldCodec<EventNodeData>::Read(const nlohmann::json& j, EventNodeData& out,
                                     LoadContext& ctx) {
    ReadRecord(j, out, ctx, "EventNodeData", [](JsonFields& f, EventNodeData& n) {
        ReadBaseNode(f, n);
        f.Optional("EventAssets", n.EventAssets);
    });
}

void FieldCodec<CommandNodeData>::Read(const nlohmann::json& j, CommandNodeData& out,
                                       LoadContext& ctx) {
    ReadRecord(j, out, ctx, "CommandNodeData", [](JsonFields& f, CommandNodeData& n) {
        ReadBaseNode(f, n);
        // The key must be spelled like the member, with three m's in the middle; "command" would
        // be reported as an unknown field.
        f.Optional("commmand", n.commmand);
    });
}

void FieldCodec<StringLocalizationList>::Read(const nlohmann::json& j, StringLocalizationList& out,
                                              LoadContext& ctx) {
    // The four localization lists are read alike and differ in their last field. All fields are
    // optional, so an entry may be incomplete and keeps its constructed values for the rest.
    ReadRecord(j, out, ctx, "StringLocalizationList", [](JsonFields& f, StringLocalizationList& l) {
        f.Optional("key", l.key);
        f.Optional("englishText", l.englishText);
        f.Optional("stringList", l.stringList);
    });
}

void FieldCodec<AudioLocalizationList>::Read(const nlohmann::json& j, AudioLocalizationList& out,
                                             LoadContext& ctx) {
    ReadRecord(j, out, ctx, "AudioLocalizationList", [](JsonFields& f, AudioLocalizationList& l) {
        f.Optional("key", l.key);
        f.Optional("englishText", l.englishText);
        f.Optional("audioList", l.audioList);
    });
}

void FieldCodec<TextureLocalizationList>::Read(const nlohmann::json& j,
                                               TextureLocalizationList& out, LoadContext& ctx) {
    ReadRecord(j, out, ctx, "TextureLocalizationList",
               [](JsonFields& f, TextureLocalizationList& l) {
                   f.Optional("key", l.key);
                   f.Optional("englishText", l.englishText);
                   f.Optional("textureList", l.textureList);
               });
}

void FieldCodec<SpriteLocalizationList>::Read(const nlohmann::json& j, SpriteLocalizationList& out,
                                              LoadContext& ctx) {
    ReadRecord(j, out, ctx, "SpriteLocalizationList", [](JsonFields& f, SpriteLocalizationList& l) {
        f.Optional("key", l.key);
        f.Optional("englishText", l.englishText);
        f.Optional("spriteList", l.spriteList);
    });
}

// References to dialogue assets.

namespace {

// Null gives a null pointer, a string is loaded as an asset of type T, and anything else fails.
// The result points to the object that Assets::Load returns by reference, so the caller must not
// delete it. Both calls of Fail must leave by exception, since the code after them has no valid
// string or no value to return.
template <class T>
const T* LoadReferenced(const nlohmann::json& j, LoadContext& ctx, const char* what) {
    if (j.is_null()) return nullptr;
    if (!j.is_string())
        ctx.Fail(std::string("expected the path of a ") + what + " under assets/, or null");
    const std::string name = j.get<std::string>();
    try {
        return &Assets::Load<T>(name);
    } catch (const ContentException& e) {
        // The target's own error is wrapped in a new one, so the message names the reference as
        // well as the cause, at the place of the field that refers to it.
        ctx.Fail(std::string(what) + " '" + name + "' cannot be loaded: " + e.error.ToString());
    }
}

}  // namespace

void FieldCodec<const COLLOQUY::DialogueContainerSO*>::Read(
    const nlohmann::json& j, const COLLOQUY::DialogueContainerSO*& out, LoadContext& ctx) {
    // Cleared first because LoadReferenced can throw before the assignment happens; a broken
    // reference then leaves null and not an earlier pointer. The codecs below do the same.
    out = nullptr;
    out = LoadReferenced<COLLOQUY::DialogueContainerSO>(j, ctx, "dialogue");
}

void FieldCodec<const COLLOQUY::DialogueCharacterSO*>::Read(
    const nlohmann::json& j, const COLLOQUY::DialogueCharacterSO*& out, LoadContext& ctx) {
    out = nullptr;
    out = LoadReferenced<COLLOQUY::DialogueCharacterSO>(j, ctx, "character");
}

void FieldCodec<const COLLOQUY::DialogueEventSO*>::Read(const nlohmann::json& j,
                                                        const COLLOQUY::DialogueEventSO*& out,
                                                        LoadContext& ctx) {
    out = nullptr;
    out = LoadReferenced<COLLOQUY::DialogueEventSO>(j, ctx, "dialogue event");
}

void FieldCodec<COLLOQUY::LocalizationManager*>::Read(const nlohmann::json& j,
                                                      COLLOQUY::LocalizationManager*& out,
                                                      LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    // Loaded (and reported on) as any reference, then handed out writable: the selected
    // language is the one run-time state among the dialogue assets.
    if (!LoadReferenced<COLLOQUY::LocalizationManager>(j, ctx, "language settings asset")) return;
    // Here `j` is certain to be a string: null has returned above and LoadReferenced fails on
    // other types, so get cannot hit a type mismatch.
    out = &Assets::LoadWritable<COLLOQUY::LocalizationManager>(j.get<std::string>());
}
