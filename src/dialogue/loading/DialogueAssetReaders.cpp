/*
 * Turns dialogue asset files into typed objects and gathers their problems as a list. The file
 * readers go through ReadDialogueJson, which parses the file, lets a callback pull out the fields
 * and returns the errors; an asset is handed back when that list is empty. A graph takes two more
 * steps: its hand-written form is expanded before the records are read, and the assets it points
 * at are kept alive afterwards. The LoadAsset members are thin wrappers that throw the first
 * problem through TakeOrThrow.
 */
#include "dialogue/loading/DialogueAssetReaders.h"

#include "dialogue/graph/ConsoleLogEvent.h"
#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/graph/DialogueEventSO.h"
#include "dialogue/graph/LocalizationManager.h"
#include "dialogue/loading/DialogueFieldCodecs.h"
#include "dialogue/loading/HandWrittenGraph.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/graphics/ColorCodec.h"

namespace COLLOQUY {

namespace {

// A template because the three spoken lists hold different derived types. A null speaker or clip
// is passed on to KeepAlive as it is.
template <class Spoken>
void KeepSpoken(DialogueContainerSO& graph, const std::vector<Spoken>& nodes) {
    for (const Spoken& node : nodes) {
        graph.KeepAlive(node.Character);
        for (const auto& clip : node.AudioClips) graph.KeepAlive(clip.LanguageGenericType);
    }
}

// A graph points at its speakers, voice clips and events; it keeps them alive with it, so a
// runner that holds the graph never reaches a freed one.
void KeepReferencedAssets(DialogueContainerSO& graph) {
    KeepSpoken(graph, graph.DialogueNodeDatas);
    KeepSpoken(graph, graph.DialogueChoiceNodeDatas);
    KeepSpoken(graph, graph.TimerChoiceNodeDatas);
    for (const EventNodeData& node : graph.EventNodeDatas)
        for (const EventAssetData& event : node.EventAssets) graph.KeepAlive(event.DialogueEventSO);
}

}  // namespace

std::vector<ContentError> ReadDialogueJson(const std::filesystem::path& file, std::string what,
                                           const std::function<void(JsonFields&)>& read) {
    nlohmann::json doc;
    try {
        doc = Assets::ReadJson(file);
    } catch (const ContentException& e) {
        // Without a parsed document there are no fields to check, so this problem is returned
        // alone.
        return {e.error};
    }
    LoadContext ctx(Assets::Display(file), nullptr, false);
    ctx.Guard([&] {
        JsonFields fields(doc, ctx, std::move(what));
        read(fields);
        // Must follow `read`: callers account for keys they do not want by reading them with empty
        // callbacks, and that has to happen first.
        fields.Finish();
    });
    return ctx.Errors();
}

DialogueAssetRead<DialogueContainerSO> ReadDialogueContainerFile(
    const std::filesystem::path& file) {
    DialogueAssetRead<DialogueContainerSO> result;
    auto graph = std::make_unique<DialogueContainerSO>();
    const std::string what(DialogueContainerSO::kTypeName);
    result.errors = ReadDialogueJson(file, what, [&](JsonFields& top) {
        top.RequireType(DialogueContainerSO::kTypeName);
        // The hand-written conveniences become records first; the records are then read as
        // any graph's, so both forms give the same graph.
        nlohmann::json records = top.Object();
        // Changes the copy, so `top` still holds the keys as the file has them.
        ExpandHandWrittenGraph(records, top.Context());
        // The contents are read through `records`, so each key of the file is marked as handled
        // here; otherwise the Finish that ReadDialogueJson calls on `top` would take them for
        // unread ones.
        for (auto it = top.Object().begin(); it != top.Object().end(); ++it)
            top.With(it.key(), false, [](const nlohmann::json&) {});
        JsonFields f(records, top.Context(), what);
        // RequireType has already judged the type on `top`; this accounts for the copy's key
        // before `f.Finish()`.
        f.With("type", false, [](const nlohmann::json&) {});
        DialogueContainerSO& d = *graph;
        f.Optional("NodeLinkDatas", d.NodeLinkDatas);
        f.Optional("DialogueChoiceNodeDatas", d.DialogueChoiceNodeDatas);
        f.Optional("DialogueNodeDatas", d.DialogueNodeDatas);
        f.Optional("TimerChoiceNodeDatas", d.TimerChoiceNodeDatas);
        f.Optional("EndNodeDatas", d.EndNodeDatas);
        f.Optional("EventNodeDatas", d.EventNodeDatas);
        f.Optional("StartNodeDatas", d.StartNodeDatas);
        f.Optional("RandomNodeDatas", d.RandomNodeDatas);
        f.Optional("CommandNodeDatas", d.CommandNodeDatas);
        f.Finish();
        // Comes after the lists are filled, since it walks them for pointers.
        KeepReferencedAssets(d);
    });
    // With errors the asset stays null and the partly filled graph is freed on return.
    if (result.errors.empty()) result.asset = std::move(graph);
    return result;
}

std::unique_ptr<DialogueContainerSO> DialogueContainerSO::LoadAsset(
    const std::filesystem::path& file) {
    return TakeOrThrow(ReadDialogueContainerFile(file));
}

DialogueAssetRead<DialogueCharacterSO> ReadDialogueCharacterFile(
    const std::filesystem::path& file) {
    return ReadDialogueAssetFile<DialogueCharacterSO>(
        file, [](JsonFields& f, DialogueCharacterSO& c) {
            f.Optional("characterName", c.characterName);
            f.Optional("textColor", c.textColor);
        });
}

std::unique_ptr<DialogueCharacterSO> DialogueCharacterSO::LoadAsset(
    const std::filesystem::path& file) {
    return TakeOrThrow(ReadDialogueCharacterFile(file));
}

DialogueAssetRead<LocalizationManager> ReadLocalizationManagerFile(
    const std::filesystem::path& file) {
    return ReadDialogueAssetFile<LocalizationManager>(
        file, [](JsonFields& f, LocalizationManager& m) {
            f.Optional("lang", m.lang);
            f.Optional("selectedLang", m.selectedLang);
        });
}

std::unique_ptr<LocalizationManager> LocalizationManager::LoadAsset(
    const std::filesystem::path& file) {
    return TakeOrThrow(ReadLocalizationManagerFile(file));
}

// Two types are accepted, so this cannot use ReadDialogueAssetFile, which demands a single one;
// the type picks the class to create.
DialogueAssetRead<DialogueEventSO> ReadDialogueEventFile(const std::filesystem::path& file) {
    std::unique_ptr<DialogueEventSO> event;
    DialogueAssetRead<DialogueEventSO> result;
    result.errors =
        ReadDialogueJson(file, std::string(DialogueEventSO::kTypeName), [&](JsonFields& f) {
            // Asked separately so that a missing type and an unexpected one get different
            // messages.
            const bool named = f.Object().contains("type");
            const std::string type = f.Type();  // a type that is no string is reported here
            if (!named) {
                f.Context().Fail("the file names no asset type; expected a dialogue event");
            } else if (type == ConsoleLogEvent::kTypeName) {
                auto log = std::make_unique<ConsoleLogEvent>();
                log->ReadFields(f);
                event = std::move(log);
            } else if (type == DialogueEventSO::kTypeName) {
                event = std::make_unique<DialogueEventSO>();
            } else if (f.Object()["type"].is_string()) {
                // The key exists on this path, and the string test above leaves out a value that
                // Type() has already reported, so one mistake gives one message.
                LoadContext::Scope scope(f.Context(), "type");
                f.Context().Fail("the file holds a " + type +
                                 "; expected a dialogue event (\"type\": \"" +
                                 std::string(DialogueEventSO::kTypeName) + "\" or \"" +
                                 std::string(ConsoleLogEvent::kTypeName) + "\")");
            }
        });
    if (result.errors.empty()) result.asset = std::move(event);
    return result;
}

std::unique_ptr<DialogueEventSO> DialogueEventSO::LoadAsset(const std::filesystem::path& file) {
    return TakeOrThrow(ReadDialogueEventFile(file));
}

}  // namespace COLLOQUY
