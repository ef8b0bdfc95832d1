#include "dialogue/loading/DialogueCheck.h"

#include <map>
#include <set>
#include <tuple>

#include "dialogue/authoring/ColloquySettings.h"
#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/graph/DialogueEventSO.h"
#include "dialogue/graph/GraphLookups.h"
#include "dialogue/graph/LocalizationManager.h"
#include "dialogue/loading/DialogueAssetReaders.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/ContentCheck.h"

namespace COLLOQUY {

namespace {

// The slots a per-language list has no entry for, as "English, Polish".
template <class T>
std::string MissingSlots(const std::vector<LanguageGeneric<T>>& entries) {
    std::string missing;
    for (int slot = 0; slot < kLocalizationSlotCount; ++slot) {
        if (FindLanguageEntry(entries, static_cast<LocalizationEnum>(slot))) continue;
        missing += (missing.empty() ? "" : ", ") +
                   LocalizationSlotName(static_cast<LocalizationEnum>(slot));
    }
    return missing;
}

std::string SpeakerNameProblem(const DialogueCharacterSO& speaker) {
    const size_t count = speaker.characterName.size();
    if (count != static_cast<size_t>(kLocalizationSlotCount)) {
        return std::to_string(count) + (count == 1 ? " name" : " names") +
               "; a speaker needs exactly one per language slot (" +
               std::to_string(kLocalizationSlotCount) + ")";
    }
    const std::string missing = MissingSlots(speaker.characterName);
    return missing.empty() ? std::string() : "no name for " + missing;
}

const char* KindName(const BaseNodeData& node) {
    if (dynamic_cast<const TimerChoiceNodeData*>(&node)) return "timer choice";
    if (dynamic_cast<const RandomNodeData*>(&node)) return "random";
    if (dynamic_cast<const EventNodeData*>(&node)) return "event";
    if (dynamic_cast<const CommandNodeData*>(&node)) return "command";
    return nullptr;
}

class GraphCheck {
public:
    GraphCheck(const DialogueContainerSO& g, const std::string& f) : graph(g), file(f) {
        Place(graph.DialogueNodeDatas, "DialogueNodeDatas");
        Place(graph.DialogueChoiceNodeDatas, "DialogueChoiceNodeDatas");
        Place(graph.TimerChoiceNodeDatas, "TimerChoiceNodeDatas");
        Place(graph.EndNodeDatas, "EndNodeDatas");
        Place(graph.EventNodeDatas, "EventNodeDatas");
        Place(graph.StartNodeDatas, "StartNodeDatas");
        Place(graph.RandomNodeDatas, "RandomNodeDatas");
        Place(graph.CommandNodeDatas, "CommandNodeDatas");
    }

    std::vector<ContentError> Run() {
        if (graph.StartNodeDatas.empty())
            Report("/StartNodeDatas", "no start node; the dialogue cannot start");
        CheckGuids();
        CheckLinks();
        for (size_t i = 0; i < graph.StartNodeDatas.size(); ++i)
            if (!LeavingLink(graph.StartNodeDatas[i]))
                Report(places[&graph.StartNodeDatas[i]],
                       "start node '" + graph.StartNodeDatas[i].NodeGuid +
                           "' has no outgoing link; the dialogue stalls at its start");
        for (const auto& line : graph.DialogueNodeDatas) {
            if (!LeavingLink(line))
                Report(places[&line], "line node '" + line.NodeGuid +
                                          "' has no outgoing link; the dialogue stalls after it");
            CheckLine(line);
        }
        for (const auto& choice : graph.DialogueChoiceNodeDatas) CheckChoice(choice);
        Walk();
        return std::move(errors);
    }

private:
    template <class Node>
    void Place(const std::vector<Node>& nodes, const std::string& list) {
        for (size_t i = 0; i < nodes.size(); ++i)
            places[&nodes[i]] = "/" + list + "/" + std::to_string(i);
    }

    void Report(const std::string& place, const std::string& reason) {
        errors.push_back({file, place, reason});
    }

    bool LeavingLink(const BaseNodeData& node) const {
        for (const auto& link : graph.NodeLinkDatas)
            if (link.BaseNodeGuid == node.NodeGuid) return true;
        return false;
    }

    void CheckGuids() {
        std::map<std::string, const BaseNodeData*> first;
        for (const BaseNodeData* node : graph.AllNodes()) {
            auto [it, fresh] = first.emplace(node->NodeGuid, node);
            if (!fresh)
                Report(places[node] + "/NodeGuid",
                       "the GUID '" + node->NodeGuid + "' is also the GUID of " +
                           places[it->second] + ", which lookups find first");
        }
    }

    void CheckLinks() {
        for (size_t i = 0; i < graph.NodeLinkDatas.size(); ++i) {
            const auto& target = graph.NodeLinkDatas[i].TargetNodeGuid;
            if (!FindNodeByGuid(graph, target))
                Report("/NodeLinkDatas/" + std::to_string(i) + "/TargetNodeGuid",
                       "no node has the GUID '" + target +
                           "'; the dialogue stalls where it follows this link");
        }
    }

    template <class Line>
    void CheckLine(const Line& line) {
        const std::string& at = places[&line];
        if (auto missing = MissingSlots(line.TextType); !missing.empty())
            Report(at + "/TextType", "no text for " + missing);
        if (auto missing = MissingSlots(line.AudioClips); !missing.empty())
            Report(at + "/AudioClips",
                   "no voice entry for " + missing + " (an entry may hold null for no clip)");
        if (!line.Character) return;
        const std::string problem = SpeakerNameProblem(*line.Character);
        // Once per speaker: every line of theirs would show the same problem.
        if (!problem.empty() && checkedSpeakers.insert(line.Character).second)
            Report(at + "/Character",
                   "the speaker '" + line.Character->Name() + "' has " + problem);
    }

    void CheckChoice(const DialogueChoiceNodeData& choice) {
        CheckLine(choice);
        const std::string& at = places[&choice];
        if (choice.DialogueNodePorts.empty())
            Report(at + "/DialogueNodePorts",
                   "a choice without answers; the dialogue stalls once its line has shown");
        for (size_t k = 0; k < choice.DialogueNodePorts.size(); ++k) {
            const auto& port = choice.DialogueNodePorts[k];
            const std::string portAt = at + "/DialogueNodePorts/" + std::to_string(k);
            if (!FindNodeByGuid(graph, port.InputGuid))
                Report(portAt + "/InputGuid", "no node has the GUID '" + port.InputGuid +
                                                  "'; picking this answer stalls the dialogue");
            if (auto missing = MissingSlots(port.TextLanguage); !missing.empty())
                Report(portAt + "/TextLanguage", "no answer text for " + missing);
        }
    }

    // Walks every way the runner can go from each start node, with the line on screen and the one
    // before it (what Repeat and GoBack use), to find what a walk reaches that the runner cannot
    // go on from.
    void Walk() {
        using State = std::tuple<const BaseNodeData*, const BaseNodeData*, const BaseNodeData*>;
        std::set<State> seen;
        std::vector<State> work;
        auto dispatch = [&](const BaseNodeData* node, const BaseNodeData* current,
                            const BaseNodeData* last) {
            if (node && seen.size() < kMaxStates && seen.insert({node, current, last}).second)
                work.push_back({node, current, last});
        };
        for (const auto& start : graph.StartNodeDatas)
            dispatch(FindNextNode(graph, start), nullptr, nullptr);
        std::set<const BaseNodeData*> reported;
        while (!work.empty()) {
            auto [node, current, last] = work.back();
            work.pop_back();
            if (dynamic_cast<const StartNodeData*>(node)) {
                dispatch(FindNextNode(graph, graph.StartNodeDatas.front()), current, last);
            } else if (dynamic_cast<const DialogueNodeData*>(node)) {
                dispatch(FindNextNode(graph, *node), node, current);
            } else if (const auto* choice = dynamic_cast<const DialogueChoiceNodeData*>(node)) {
                for (const auto& port : choice->DialogueNodePorts)
                    dispatch(FindNodeByGuid(graph, port.InputGuid), node, current);
            } else if (const auto* end = dynamic_cast<const EndNodeData*>(node)) {
                WalkEnd(*end, current, last, dispatch, reported);
            } else if (const char* kind = KindName(*node); kind && reported.insert(node).second) {
                Report(places[node], std::string("the runner does not run ") + kind +
                                         " nodes; a dialogue that reaches this one stalls here");
            }
        }
    }

    template <class Dispatch>
    void WalkEnd(const EndNodeData& end, const BaseNodeData* current, const BaseNodeData* last,
                 Dispatch& dispatch, std::set<const BaseNodeData*>& reported) {
        switch (end.EndNodeType) {
            case EndNodeType::End:
                break;
            case EndNodeType::Repeat:
                if (current)
                    dispatch(FindNodeByGuid(graph, current->NodeGuid), current, last);
                else if (reported.insert(&end).second)
                    Report(places[&end],
                           "Repeat can be reached before any line has shown; there is nothing to "
                           "repeat");
                break;
            case EndNodeType::GoBack:
                if (last)
                    dispatch(FindNodeByGuid(graph, last->NodeGuid), current, last);
                else if (reported.insert(&end).second)
                    Report(places[&end],
                           "GoBack can be reached while only one line has shown; it would go back "
                           "to a "
                           "line of an earlier dialogue, or nowhere");
                break;
            case EndNodeType::ReturnToStart:
                for (const auto& start : graph.StartNodeDatas)
                    dispatch(FindNextNode(graph, start), current, last);
                break;
        }
    }

    // Graphs are small; the bound only keeps a pathological one from taking long.
    static constexpr size_t kMaxStates = 200000;

    const DialogueContainerSO& graph;
    const std::string& file;
    std::map<const BaseNodeData*, std::string> places;
    std::set<const DialogueCharacterSO*> checkedSpeakers;
    std::vector<ContentError> errors;
};

template <class T, class Check>
std::vector<ContentError> ReadAndCheck(DialogueAssetRead<T> read, const std::filesystem::path& file,
                                       Check&& check) {
    if (!read.asset) return std::move(read.errors);
    return check(*read.asset, Assets::Display(file));
}

}  // namespace

std::vector<ContentError> CheckDialogueContainer(const DialogueContainerSO& graph,
                                                 const std::string& file) {
    return GraphCheck(graph, file).Run();
}

std::vector<ContentError> CheckDialogueCharacter(const DialogueCharacterSO& speaker,
                                                 const std::string& file) {
    const std::string problem = SpeakerNameProblem(speaker);
    if (problem.empty()) return {};
    return {{file, "/characterName", "the speaker has " + problem}};
}

std::vector<ContentError> CheckLocalizationManager(const LocalizationManager& languages,
                                                   const std::string& file) {
    std::vector<ContentError> errors;
    for (int slot = 0; slot < kLocalizationSlotCount; ++slot) {
        const std::string slotName = LocalizationSlotName(static_cast<LocalizationEnum>(slot));
        const auto index = static_cast<size_t>(slot);
        if (index >= languages.lang.size()) {
            errors.push_back(
                {file, "/lang",
                 "no language for slot " + std::to_string(slot) + " (" + slotName + ")"});
        } else if (SystemLanguageName(languages.lang[index]) != slotName) {
            errors.push_back({file, "/lang/" + std::to_string(slot),
                              "slot " + std::to_string(slot) + " is " + slotName +
                                  ", but the language here is " +
                                  SystemLanguageName(languages.lang[index])});
        }
    }
    for (size_t i = kLocalizationSlotCount; i < languages.lang.size(); ++i)
        errors.push_back({file, "/lang/" + std::to_string(i),
                          SystemLanguageName(languages.lang[i]) +
                              " has no language slot; the dialogues have no text for it"});
    return errors;
}

std::vector<ContentError> CheckDialogueAsset(const std::filesystem::path& file) {
    std::string type;
    auto errors = ReadDialogueJson(file, "dialogue asset", [&](JsonFields& f) {
        type = f.Type();
        // Only the type is read here; the reader for that type checks the other fields.
        for (auto it = f.Object().begin(); it != f.Object().end(); ++it)
            f.With(it.key(), false, [](const auto&) {});
    });
    if (!errors.empty()) return errors;
    if (type == DialogueContainerSO::kTypeName)
        return ReadAndCheck(ReadDialogueContainerFile(file), file, CheckDialogueContainer);
    if (type == DialogueCharacterSO::kTypeName)
        return ReadAndCheck(ReadDialogueCharacterFile(file), file, CheckDialogueCharacter);
    if (type == LocalizationManager::kTypeName)
        return ReadAndCheck(ReadLocalizationManagerFile(file), file, CheckLocalizationManager);
    if (type == ColloquySettings::kTypeName) return ReadColloquySettingsFile(file).errors;
    // Every other type name is for the event reader to accept or refuse.
    if (!type.empty()) return ReadDialogueEventFile(file).errors;
    return {{Assets::Display(file), "/",
             "the file names no asset type; a dialogue asset says \"type\": one of "
             "DialogueContainerSO, DialogueCharacterSO, LocalizationManager, "
             "ColloquySettings, DialogueEventSO, ConsoleLogEvent"}};
}

void RegisterDialogueChecks() {
    for (const char* folder : {"dialogues", "characters", "dialogue"})
        ContentCheck::AddChecker(folder, CheckDialogueAsset);
    // Anywhere else, a dialogue asset is known by its "type".
    ContentCheck::AddTypedChecker(
        {std::string(DialogueContainerSO::kTypeName), std::string(DialogueCharacterSO::kTypeName),
         std::string(LocalizationManager::kTypeName), std::string(ColloquySettings::kTypeName),
         std::string(DialogueEventSO::kTypeName), "ConsoleLogEvent"},
        CheckDialogueAsset);
}

}  // namespace COLLOQUY
