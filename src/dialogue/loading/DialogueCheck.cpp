/*
 * Finds mistakes in dialogue assets that parse well but would play badly, such as links to
 * nowhere, missing translations or nodes the runner cannot go on from. CheckDialogueAsset reads a
 * file's type, runs the reader for it and, for graphs, speakers and language lists, passes the
 * loaded asset to a content check; if reading fails, the reader's errors are the result.
 * GraphCheck notes the JSON place of each node, runs its separate passes and ends with a walk that
 * follows the runner's possible steps. RegisterDialogueChecks hooks all this into ContentCheck.
 */
#include "dialogue/loading/DialogueCheck.h"

#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "dialogue/authoring/ColloquySettings.h"
#include "dialogue/graph/ConsoleLogEvent.h"
#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/graph/DialogueEventSO.h"
#include "dialogue/graph/GraphLookups.h"
#include "dialogue/graph/GraphWalk.h"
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
        // The presence of an entry is what counts, not its value: an entry holding a null clip
        // fills its slot.
        if (FindLanguageEntry(entries, static_cast<LocalizationEnum>(slot))) continue;
        missing += (missing.empty() ? "" : ", ") +
                   LocalizationSlotName(static_cast<LocalizationEnum>(slot));
    }
    return missing;
}

// Default stream formatting drops trailing zeros, so 1.5 prints as "1.5" where std::to_string
// would give "1.500000".
std::string ShortNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Returns the tail of a sentence that callers open with "the speaker ... has", or an empty string
// when the names are in order.
std::string SpeakerNameProblem(const DialogueCharacterSO& speaker) {
    const size_t count = speaker.characterName.size();
    if (count != static_cast<size_t>(kLocalizationSlotCount)) {
        return std::to_string(count) + (count == 1 ? " name" : " names") +
               "; a speaker needs exactly one per language slot (" +
               std::to_string(kLocalizationSlotCount) + ")";
    }
    // The right count can still hide a gap: if one slot is named twice, another has no name, and
    // this finds it.
    const std::string missing = MissingSlots(speaker.characterName);
    return missing.empty() ? std::string() : "no name for " + missing;
}

// Checks one graph, once: Run moves the error list out. It keeps references to the graph and the
// file name and uses node addresses as map keys, so both must outlive it and the graph's lists
// must not change meanwhile.
class GraphCheck {
public:
    GraphCheck(const DialogueContainerSO& g, const std::string& f) : graph(g), file(f) {
        // The list names repeat the JSON keys, so that a reported place is a pointer into the
        // graph's records. Every list must be placed before Run, because looking up an unplaced
        // node in `places` would yield an empty place.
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
        CheckStartLoops();
        for (size_t i = 0; i < graph.StartNodeDatas.size(); ++i)
            if (!LeavingLink(graph.StartNodeDatas[i]))
                Report(places[&graph.StartNodeDatas[i]],
                       "start node '" + graph.StartNodeDatas[i].NodeGuid +
                           "' has no outgoing link; the dialogue stalls at its start");
        // Only plain lines need a leaving link here. A choice goes on by its answers, which
        // CheckChoice looks at, and a timer choice is left to Walk, which reports it if it can be
        // reached.
        for (const auto& line : graph.DialogueNodeDatas) {
            if (!LeavingLink(line))
                Report(places[&line], "line node '" + line.NodeGuid +
                                          "' has no outgoing link; the dialogue stalls after it");
            if (!line.DialogueNodePorts.empty())
                Warn(places[&line] + "/DialogueNodePorts",
                     "a line node's answers are never offered; only a choice node's are");
            CheckLine(line);
        }
        for (const auto& choice : graph.DialogueChoiceNodeDatas) CheckChoice(choice);
        Walk();
        return std::move(errors);
    }

private:
    template <class Node>
    void Place(const std::vector<Node>& nodes, const std::string& list) {
        // The third end node, for example, gets "/EndNodeDatas/2".
        for (size_t i = 0; i < nodes.size(); ++i)
            places[&nodes[i]] = "/" + list + "/" + std::to_string(i);
    }

    void Report(const std::string& place, const std::string& reason) {
        errors.push_back({file, place, reason});
    }
    void Warn(const std::string& place, const std::string& reason) {
        // The fourth field marks the entry as a warning; Report leaves it at its default.
        errors.push_back({file, place, reason, true});
    }

    // FirstLinkFrom gives an index, negative when no link leaves the node. Whether the link's
    // target exists is left to CheckLinks.
    bool LeavingLink(const BaseNodeData& node) const {
        return graph.FirstLinkFrom(node.NodeGuid) >= 0;
    }

    void CheckGuids() {
        std::map<std::string, const BaseNodeData*> first;
        for (const BaseNodeData* node : graph.AllNodes()) {
            // `emplace` keeps the earlier node, so with three equal GUIDs the second and the third
            // are both reported against the first.
            auto [it, fresh] = first.emplace(node->NodeGuid, node);
            if (!fresh)
                Report(places[node] + "/NodeGuid",
                       "the GUID '" + node->NodeGuid + "' is also the GUID of " +
                           places[it->second] + ", which lookups find first");
        }
    }

    // Looks at each link on its own for its two ends, and against the earlier ones for a shared
    // origin. One link can draw several messages.
    void CheckLinks() {
        std::map<std::string, size_t> firstFrom;
        for (size_t i = 0; i < graph.NodeLinkDatas.size(); ++i) {
            const NodeLinkData& link = graph.NodeLinkDatas[i];
            const std::string at = "/NodeLinkDatas/" + std::to_string(i);
            const BaseNodeData* from = FindNodeByGuid(graph, link.BaseNodeGuid);
            if (!from)
                Report(at + "/BaseNodeGuid", "no node has the GUID '" + link.BaseNodeGuid +
                                                 "'; this link leaves nothing");
            if (!FindNodeByGuid(graph, link.TargetNodeGuid))
                Report(at + "/TargetNodeGuid",
                       "no node has the GUID '" + link.TargetNodeGuid +
                           "'; the dialogue stalls where it follows this link");
            // Keyed by the GUID as written, so links from an unknown GUID are compared too. If
            // links 0 and 3 leave the same GUID, link 3 gets the warning and names
            // /NodeLinkDatas/0.
            auto [first, fresh] = firstFrom.emplace(link.BaseNodeGuid, i);
            if (!fresh)
                Warn(at, "a second link from '" + link.BaseNodeGuid +
                             "'; only the first (/NodeLinkDatas/" + std::to_string(first->second) +
                             ") is ever followed");
            if (from && dynamic_cast<const DialogueChoiceNodeData*>(from))
                Warn(at, "a link leaving the choice node '" + link.BaseNodeGuid +
                             "' is never followed; a choice goes on by its answers");
        }
    }

    // A start whose first step leads, through start nodes and ReturnToStart ends alone, back to
    // one of them would loop without showing anything (the runner stops such a dialogue).
    void CheckStartLoops() {
        for (size_t i = 0; i < graph.StartNodeDatas.size(); ++i) {
            // New sets for each start, so that every start that runs into a loop gets its own
            // report, even where two share it.
            std::set<const BaseNodeData*> onPath, done;
            if (LoopsFrom(AfterStart(graph, i), onPath, done))
                Report(places[&graph.StartNodeDatas[i]],
                       "start node '" + graph.StartNodeDatas[i].NodeGuid +
                           "' returns to a start or end node before any line or choice has run; "
                           "the dialogue would loop without showing anything");
        }
    }

    // Depth-first over the nodes a walk passes without showing a line.
    bool LoopsFrom(const BaseNodeData* node, std::set<const BaseNodeData*>& onPath,
                   std::set<const BaseNodeData*>& done) {
        // Null means the way ends, which other passes report. A node in `done` has had all its
        // ways followed without finding a loop.
        if (!node || done.count(node)) return false;
        std::vector<const BaseNodeData*> next;
        const bool passes = VisitNode(*node, [&](const auto& n) {
            using Kind = std::decay_t<decltype(n)>;
            if constexpr (std::is_same_v<Kind, StartNodeData>) {
                // Takes the graph alone, not this node: where the walk goes on does not depend on
                // which start node was reached.
                next.push_back(AfterReachedStart(graph));
                return true;
            } else if constexpr (std::is_same_v<Kind, EndNodeData>) {
                // The other end types either close the dialogue or go back to a line, so they do
                // not carry a silent loop on.
                if (n.EndNodeType != EndNodeType::ReturnToStart) return false;
                // Any start may be the one returned to, so all are followed and one that loops is
                // enough.
                for (size_t k = 0; k < graph.StartNodeDatas.size(); ++k)
                    next.push_back(AfterStart(graph, k));
                return true;
            } else {
                return false;
            }
        });
        if (!passes) return false;
        // Meeting a node that is still on the current path closes a loop. If a start leads
        // straight to a ReturnToStart end, the end is inserted, the start's next node is that same
        // end, the second insert fails and the answer is true.
        if (!onPath.insert(node).second) return true;
        for (const BaseNodeData* n : next)
            if (LoopsFrom(n, onPath, done)) return true;
        // Taken off the path once its ways are exhausted, so that two branches meeting at one node
        // are not mistaken for a loop; `done` then spares the second branch the work.
        onPath.erase(node);
        done.insert(node);
        return false;
    }

    // Shared by plain lines and choices: the text, the voice entries and the speaker's names must
    // cover each language slot. A node without a speaker is accepted.
    template <class Line>
    void CheckLine(const Line& line) {
        // The reference stays valid while other places are looked up, since std::map does not move
        // its elements.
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

    // An answer leads on by the GUID in its port, not by a link record, so the targets are checked
    // here rather than in CheckLinks.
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
    // go on from, and the nodes no walk reaches.
    void Walk() {
        using State = std::tuple<const BaseNodeData*, const BaseNodeData*, const BaseNodeData*>;
        // States are whole triples, not nodes, because the same end node can work with one history
        // and fail with another: a Repeat reached straight from the start has no line to repeat,
        // while reached after line A it has.
        std::set<State> seen;
        std::vector<State> work;
        std::set<const BaseNodeData*> reached;
        // Queues a state the first time it is seen, which is what ends the walk on a graph with
        // cycles. A null node, where the dialogue would stall, is dropped because the other passes
        // report it.
        auto dispatch = [&](const BaseNodeData* node, const BaseNodeData* current,
                            const BaseNodeData* last) {
            if (node && seen.size() < kMaxStates && seen.insert({node, current, last}).second)
                work.push_back({node, current, last});
        };
        // The walk begins behind each start node with an empty history: no line on screen, none
        // before it.
        for (size_t i = 0; i < graph.StartNodeDatas.size(); ++i)
            dispatch(AfterStart(graph, i), nullptr, nullptr);
        // A node can come up with many histories; this set limits it to one report.
        std::set<const BaseNodeData*> reported;
        while (!work.empty()) {
            // Plain names, not a structured binding: the lambdas below capture them, which clang
            // (the fuzz build) allows only from version 16.
            const BaseNodeData* node = std::get<0>(work.back());
            const BaseNodeData* current = std::get<1>(work.back());
            const BaseNodeData* last = std::get<2>(work.back());
            work.pop_back();
            reached.insert(node);
            VisitNode(*node, [&](const auto& n) {
                using Kind = std::decay_t<decltype(n)>;
                if constexpr (std::is_same_v<Kind, StartNodeData>) {
                    // A start node shows nothing, so the history passes through unchanged.
                    dispatch(AfterReachedStart(graph), current, last);
                } else if constexpr (std::is_same_v<Kind, DialogueNodeData>) {
                    // The line just shown becomes the current one and the former current one the
                    // last. From state (B, A, null), where B leads to C, the next state is (C, B,
                    // A).
                    dispatch(AfterLine(graph, n), node, current);
                } else if constexpr (std::is_same_v<Kind, DialogueChoiceNodeData>) {
                    // Every answer is a separate branch, and the history shifts as it does after a
                    // line.
                    for (const auto& port : n.DialogueNodePorts)
                        dispatch(AfterAnswer(graph, port), node, current);
                } else if constexpr (std::is_same_v<Kind, EndNodeData>) {
                    WalkEnd(n, current, last, dispatch, reported);
                } else if (reported.insert(node).second) {
                    // Nothing is queued from here, so nodes behind this one count as reached only
                    // if another way leads to them.
                    Report(places[node], std::string("the runner does not run ") + n.kind +
                                             " nodes; a dialogue that reaches this one stalls "
                                             "here");
                }
            });
        }
        if (seen.size() >= kMaxStates) return;  // a walk cut short proves nothing unreached
        // Start nodes are left out because the walk sets out from the node after them and so does
        // not mark them by itself.
        for (const BaseNodeData* node : graph.AllNodes())
            if (!reached.count(node) && !dynamic_cast<const StartNodeData*>(node))
                Warn(places[node], "no start reaches the node '" + node->NodeGuid + "'");
    }

    // Decides where an end node leads, given the lines shown so far. A Repeat or GoBack whose line
    // is missing is reported once and not followed further; other histories may still get past the
    // same node.
    template <class Dispatch>
    void WalkEnd(const EndNodeData& end, const BaseNodeData* current, const BaseNodeData* last,
                 Dispatch& dispatch, std::set<const BaseNodeData*>& reported) {
        switch (end.EndNodeType) {
            case EndNodeType::End:
                break;
            case EndNodeType::Repeat:
                // The history is passed on as it stands and shifts when the repeated line is
                // visited: with A as current and no last line, repeating A leaves A as both, so a
                // GoBack after that has a line to go to.
                if (current)
                    dispatch(AfterEnd(graph, end, current, last), current, last);
                else if (reported.insert(&end).second)
                    Report(places[&end],
                           "Repeat can be reached before any line has shown; there is nothing to "
                           "repeat");
                break;
            case EndNodeType::GoBack:
                // Needs two shown lines. With B current and A last, the walk returns to A, and
                // leaving A again makes A current and B last.
                if (last)
                    dispatch(AfterEnd(graph, end, current, last), current, last);
                else if (reported.insert(&end).second)
                    Report(places[&end],
                           "GoBack can be reached while only one line has shown; it would go back "
                           "to a line of an earlier dialogue, or nowhere");
                break;
            case EndNodeType::ReturnToStart:
                // Unlike the walk's beginning, a restart keeps the history, so a Repeat met right
                // after it still has a line.
                for (size_t i = 0; i < graph.StartNodeDatas.size(); ++i)
                    dispatch(AfterStart(graph, i), current, last);
                break;
        }
    }

    // Graphs are small; the bound only keeps a pathological one from taking long.
    static constexpr size_t kMaxStates = 200000;

    const DialogueContainerSO& graph;
    const std::string& file;
    // The JSON pointer of each node, by address; filled in the constructor.
    std::map<const BaseNodeData*, std::string> places;
    // Speakers whose name problem has been reported in this graph.
    std::set<const DialogueCharacterSO*> checkedSpeakers;
    std::vector<ContentError> errors;
};

template <class T, class Check>
std::vector<ContentError> ReadAndCheck(DialogueAssetRead<T> read, const std::filesystem::path& file,
                                       Check&& check) {
    // No asset means the file had problems, and these are returned without a content check, which
    // would need the whole asset.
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
    std::vector<ContentError> errors;
    const std::string problem = SpeakerNameProblem(speaker);
    if (!problem.empty()) errors.push_back({file, "/characterName", "the speaker has " + problem});
    // The array follows the order of the JSON elements, so a blue of 1.5 is reported at
    // "/textColor/2".
    const float channels[] = {speaker.textColor.r, speaker.textColor.g, speaker.textColor.b,
                              speaker.textColor.a};
    for (size_t i = 0; i < 4; ++i) {
        // Written as a negated range so that NaN is caught too.
        if (!(channels[i] >= 0.0f && channels[i] <= 1.0f))
            errors.push_back(
                {file, "/textColor/" + std::to_string(i),
                 "a colour channel is " + ShortNumber(channels[i]) + "; channels run from 0 to 1"});
    }
    return errors;
}

// The position in `lang` is the slot number, so each slot must hold its own language at its own
// index. Gaps, wrong languages and surplus entries are reported separately.
std::vector<ContentError> CheckLocalizationManager(const LocalizationManager& languages,
                                                   const std::string& file) {
    std::vector<ContentError> errors;
    for (int slot = 0; slot < kLocalizationSlotCount; ++slot) {
        // Slots and languages are matched by name, not by number. A language value without a name
        // is compared as its digits, so 99 shows up as "99" in the message.
        const std::string slotName = LocalizationSlotName(static_cast<LocalizationEnum>(slot));
        const auto index = static_cast<size_t>(slot);
        if (index >= languages.lang.size()) {
            // The place is the list itself, as there is no element to point at; a list two entries
            // short gives two such errors.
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
    // Entries past the last slot, which the loop above did not visit.
    for (size_t i = kLocalizationSlotCount; i < languages.lang.size(); ++i)
        errors.push_back({file, "/lang/" + std::to_string(i),
                          SystemLanguageName(languages.lang[i]) +
                              " has no language slot; the dialogues have no text for it"});
    return errors;
}

// Opens the file twice: first for its type alone, then through the reader for that type. Problems
// found in the first pass end the check, since the type cannot be relied on then.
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
    // Settings and events have no content check of their own here; what their readers report is
    // the whole result.
    if (type == ColloquySettings::kTypeName) return ReadColloquySettingsFile(file).errors;
    if (type == DialogueEventSO::kTypeName || type == ConsoleLogEvent::kTypeName)
        return ReadDialogueEventFile(file).errors;
    // A new kind of asset needs its name here, a branch above and an entry in
    // RegisterDialogueChecks.
    const std::string kinds =
        "DialogueContainerSO, DialogueCharacterSO, LocalizationManager, ColloquySettings, "
        "DialogueEventSO, ConsoleLogEvent";
    // An empty type has no value worth quoting, so the message points at the top of the file
    // instead of at "/type".
    if (type.empty())
        return {{Assets::Display(file), "/",
                 "the file names no asset type; a dialogue asset says \"type\": one of " + kinds}};
    return {{Assets::Display(file), "/type",
             "'" + type + "' is no kind of dialogue asset; the kinds are " + kinds}};
}

// Files in the three named folders go to CheckDialogueAsset whatever their type, so a missing or
// misspelt type there is reported too.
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
