/*
 * Loads small dialogue graphs from JSON written by the tests and compares what comes out as plain
 * text. Graphs pass through the fixture's Load, which writes the file, loads it as a container and
 * flattens it, so one string comparison covers links, nodes, texts, clips and ports. Faulty or
 * sound texts also go through Problems, which runs the asset checker on the written file and
 * returns its messages in order. Both routes depend on the temporary asset folder, which already
 * holds the speaker file that the larger graphs refer to.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/loading/DialogueAssetReaders.h"
#include "dialogue/loading/DialogueCheck.h"
#include "dialogue/loading/HandWrittenGraph.h"
#include "game/dialogue/DialogueTestSupport.h"
#include "platform/audio/AudioClip.h"

using namespace COLLOQUY;
using dialogue_test::TempAssets;

namespace {

// Appends " slot=value" for each entry in list order, so English "Hello." and Polish "Cześć."
// become " 0=Hello. 1=Cześć.". Order is part of the result: the same entries in another order give
// a different string.
template <class T>
void Entries(std::ostringstream& out, const std::vector<LanguageGeneric<T>>& list) {
    for (const auto& e : list) {
        out << " " << static_cast<int>(e.languageEnum) << "=";
        // The choice has to be made at compile time, because a std::string has no Path() and the
        // other branch would not compile for it. A null asset prints as "-", which keeps an empty
        // slot distinct from a missing one.
        if constexpr (std::is_same_v<T, std::string>)
            out << e.LanguageGenericType;
        else
            out << (e.LanguageGenericType ? e.LanguageGenericType->Path() : "-");
    }
}

// A template because line nodes and choice nodes are separate types that share these field names.
// The words "text" and "voice" are printed even when their lists are empty, so entries of one list
// cannot be mistaken for the other's.
template <class Node>
void Spoken(std::ostringstream& out, const Node& n) {
    out << " speaker=" << (n.Character ? n.Character->Name() : "-") << " d=" << n.Duration
        << " text";
    Entries(out, n.TextType);
    out << " voice";
    Entries(out, n.AudioClips);
    for (const auto& p : n.DialogueNodePorts) {
        out << " port->" << p.InputGuid;
        Entries(out, p.TextLanguage);
    }
}

// What the runner and the check see of a graph, as text: a difference shows in the message.
std::string Describe(const DialogueContainerSO& g) {
    std::ostringstream out;
    // Links print in stored order, so links made from "next" must come out in the same sequence as
    // the recorded ones: s->hi, then hi->ask.
    for (const auto& l : g.NodeLinkDatas)
        out << "link " << l.BaseNodeGuid << "->" << l.TargetNodeGuid << "\n";
    for (const auto& s : g.StartNodeDatas) out << "start " << s.NodeGuid << "\n";
    for (const auto& n : g.DialogueNodeDatas) {
        out << "line " << n.NodeGuid;
        Spoken(out, n);
        out << "\n";
    }
    for (const auto& n : g.DialogueChoiceNodeDatas) {
        out << "choice " << n.NodeGuid;
        Spoken(out, n);
        out << "\n";
    }
    // The type prints as its number. A node that leaves EndNodeType out is expected to print 0,
    // the same as one that says "End".
    for (const auto& e : g.EndNodeDatas)
        out << "end " << e.NodeGuid << " " << static_cast<int>(e.EndNodeType) << "\n";
    return out.str();
}

constexpr const char* kSpeaker = R"({"type": "DialogueCharacterSO",
    "characterName": {"English": "Vera", "Polish": "Wiera"}})";

// The same dialogue twice: as an authoring tool stores it, and as an author writes it by hand.
constexpr const char* kRecords = R"({
  "type": "DialogueContainerSO",
  "NodeLinkDatas": [{"BaseNodeGuid": "s", "TargetNodeGuid": "hi"},
                    {"BaseNodeGuid": "hi", "TargetNodeGuid": "ask"}],
  "StartNodeDatas": [{"NodeGuid": "s"}],
  "DialogueNodeDatas": [{"NodeGuid": "hi", "Character": "characters/Vera.json", "Duration": 2,
    "TextType": [{"languageEnum": "English", "LanguageGenericType": "Hello."},
                 {"languageEnum": "Polish", "LanguageGenericType": "Cześć."}],
    "AudioClips": [{"languageEnum": "English", "LanguageGenericType": "tone:440:0.5"},
                   {"languageEnum": "Polish", "LanguageGenericType": null}]}],
  "DialogueChoiceNodeDatas": [{"NodeGuid": "ask", "Character": "characters/Vera.json",
    "TextType": [{"languageEnum": "English", "LanguageGenericType": "Again?"},
                 {"languageEnum": "Polish", "LanguageGenericType": "Jeszcze?"}],
    "AudioClips": [{"languageEnum": "English", "LanguageGenericType": null},
                   {"languageEnum": "Polish", "LanguageGenericType": null}],
    "DialogueNodePorts": [
      {"InputGuid": "hi", "TextLanguage": [{"languageEnum": "English", "LanguageGenericType": "Yes"},
                                           {"languageEnum": "Polish", "LanguageGenericType": "Tak"}]},
      {"InputGuid": "bye", "TextLanguage": [{"languageEnum": "English", "LanguageGenericType": "No"},
                                            {"languageEnum": "Polish", "LanguageGenericType": "Nie"}]}]}],
  "EndNodeDatas": [{"NodeGuid": "bye", "EndNodeType": "End"}]
})";

// There is no link list here: "next" on the start and line nodes has to become a link, while
// "next" on a port has to become its InputGuid and add no link. The first TextType names Polish
// before English, so matching kRecords also requires entries to be sorted by slot rather than kept
// as written.
constexpr const char* kByHand = R"({
  "type": "DialogueContainerSO",
  "StartNodeDatas": [{"NodeGuid": "s", "next": "hi"}],
  "DialogueNodeDatas": [{"NodeGuid": "hi", "Character": "characters/Vera.json", "Duration": 2,
    "TextType": {"Polish": "Cześć.", "English": "Hello."},
    "AudioClips": {"English": "tone:440:0.5", "Polish": null}, "next": "ask"}],
  "DialogueChoiceNodeDatas": [{"NodeGuid": "ask", "Character": "characters/Vera.json",
    "TextType": {"English": "Again?", "Polish": "Jeszcze?"},
    "AudioClips": {"English": null, "Polish": null},
    "DialogueNodePorts": [{"next": "hi", "TextLanguage": {"English": "Yes", "Polish": "Tak"}},
                          {"next": "bye", "TextLanguage": {"English": "No", "Polish": "Nie"}}]}],
  "EndNodeDatas": [{"NodeGuid": "bye"}]
})";

class HandWrittenGraphTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the speaker file is in place before any
    // graph naming it is loaded.
    HandWrittenGraphTest() { assets.Write("characters/Vera.json", kSpeaker); }
    std::string Load(const char* path, const char* text) {
        assets.Write(path, text);
        return Describe(Assets::Load<DialogueContainerSO>(path));
    }
    // Each call overwrites dialogues/Hand.json, which is why every expected message starts with
    // that path. An empty result means the checker found nothing.
    std::vector<std::string> Problems(const char* text) {
        std::vector<std::string> lines;
        for (const auto& e : CheckDialogueAsset(assets.Write("dialogues/Hand.json", text)))
            lines.push_back(e.ToString());
        return lines;
    }
    TempAssets assets;
};

TEST_F(HandWrittenGraphTest, BothFormsLoadToTheSameGraph) {
    const std::string records = Load("dialogues/Records.json", kRecords);
    EXPECT_EQ(Load("dialogues/Hand.json", kByHand), records);
    // Equality alone would also hold if both forms lost the same data, so this pins real content:
    // the speaker, the duration and both texts in slot order.
    EXPECT_NE(records.find("line hi speaker=characters/Vera.json d=2 text 0=Hello. 1=Cześć."),
              std::string::npos)
        << records;
    // Both are checked alike, and both are sound.
    EXPECT_EQ(Problems(kByHand), std::vector<std::string>{});
    // Load has already written this file, so only its path is needed here.
    EXPECT_EQ(CheckDialogueAsset(assets.Path("dialogues/Records.json")).size(), 0u);
}

TEST_F(HandWrittenGraphTest, NamesGiveStableGuidsThatNextAndAnswersFollow) {
    const std::string graph = Load("dialogues/Named.json", R"({"type": "DialogueContainerSO",
        "StartNodeDatas": [{"name": "start", "next": "greeting"}],
        "DialogueNodeDatas": [{"name": "greeting", "TextType": {"English": "Hi", "Polish": "Hej"},
                               "next": "bye"}],
        "EndNodeDatas": [{"name": "bye"}]})");
    const std::string start = GuidFromName("start"), greeting = GuidFromName("greeting"),
                      bye = GuidFromName("bye");
    // Fields left out show their defaults: no character gives "-", no Duration gives 0, and no
    // AudioClips leaves "voice" with nothing after it. The link ends must equal GuidFromName of
    // the names, not the names themselves.
    EXPECT_EQ(graph, "link " + start + "->" + greeting + "\nlink " + greeting + "->" + bye +
                         "\nstart " + start + "\nline " + greeting +
                         " speaker=- d=0 text 0=Hi 1=Hej voice\nend " + bye + " 0\n");
    // A GUID's shape, the same on every run, different for different names.
    EXPECT_EQ(start, GuidFromName("start"));
    // A GUID in text form is 32 hex digits and 4 hyphens, 36 characters, with the first hyphen
    // after 8 digits, at index 8.
    EXPECT_EQ(start.size(), 36u);
    EXPECT_EQ(start[8], '-');
    // A set drops duplicates, so size 4 proves that all four differ, including "start" and
    // "Start": names are case-sensitive.
    EXPECT_EQ(std::set<std::string>({start, greeting, bye, GuidFromName("Start")}).size(), 4u);
}

TEST_F(HandWrittenGraphTest, MistakesAreErrorsAtTheirPlace) {
    const std::string head = "assets/dialogues/Hand.json: ";
    struct Case {
        const char* text;
        std::string error;
    };
    // Places are JSON paths with zero-based indices. For a name used twice, the error sits at the
    // start node and points to the end node as the other holder.
    const std::vector<Case> cases{
        {R"({"type": "DialogueContainerSO", "StartNodeDatas": [{"name": "s", "next": "nowhere"}]})",
         "/StartNodeDatas/0/next: no node is named 'nowhere' or has it as its GUID"},
        {R"({"type": "DialogueContainerSO", "StartNodeDatas": [{"name": "a"}],
             "EndNodeDatas": [{"name": "a"}]})",
         "/StartNodeDatas/0/name: the name 'a' is also the name of /EndNodeDatas/0"},
        {R"({"type": "DialogueContainerSO", "EndNodeDatas": [{"name": "e", "next": "e"}]})",
         "/EndNodeDatas/0/next: EndNodeData has no field 'next'"},
        {R"({"type": "DialogueContainerSO",
             "DialogueNodeDatas": [{"name": "l", "TextType": {"English": "Hi", "German": "Hallo"}}]})",
         "/DialogueNodeDatas/0/TextType/German: 'German' is no language slot; expected one of "
         "English, Polish"},
        {R"({"type": "DialogueContainerSO", "StartNodeDatas": [{"name": 7}]})",
         "/StartNodeDatas/0/name: expected the node's name, a string"},
    };
    for (const Case& c : cases) {
        const auto lines = Problems(c.text);
        // This must stop the test, since front() on an empty vector is undefined. Only the first
        // message is compared, so a text may cause further ones as long as the expected one leads.
        ASSERT_FALSE(lines.empty()) << c.text;
        EXPECT_EQ(lines.front(), head + c.error) << c.text;
    }
}

}  // namespace
