/*
 * Pins what CheckDialogueAsset reports beyond plain loading. Graph tests start from GoodGraph,
 * which has no problems, change one thing with a small edit and compare the messages with their
 * JSON pointers. Messages come in two severities, told apart by the text "warning: ", and the two
 * parameterized suites share the same case type but each looks at its own severity. The remaining
 * tests write speakers, language settings, events and settings files directly, and one checks a
 * very long graph.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dialogue/loading/DialogueCheck.h"
#include "game/dialogue/DialogueTestSupport.h"

using namespace COLLOQUY;
using dialogue_test::TempAssets;
using nlohmann::json;

namespace {

// Gives one entry per language slot, the least a text list needs to pass the check. The outer list
// is spelled json::array because nlohmann::json reads bare braces as an object when each element
// is a pair that starts with a string.
json Texts(const char* en, const char* pl) {
    return json::array({{{"languageEnum", "English"}, {"LanguageGenericType", en}},
                        {{"languageEnum", "Polish"}, {"LanguageGenericType", pl}}});
}

// The check wants an entry for each language even where there is no recording, so silence is
// written as null entries and not as an empty list.
json NoVoice() {
    return json::array({{{"languageEnum", "English"}, {"LanguageGenericType", nullptr}},
                        {{"languageEnum", "Polish"}, {"LanguageGenericType", nullptr}}});
}

// start -> line "l1" -> choice "c"; the choice's answers lead to a GoBack end and to an End.
json GoodGraph() {
    // The edits below address this graph by index: link 0 is s to l1 and link 1 is l1 to c; answer
    // 0 leads to back and answer 1 to bye; end 0 is back and end 1 is bye. Changing the order here
    // changes what the cases do. The GoBack end is acceptable because two lines, l1 and the
    // choice's own, have shown by then.
    return {
        {"type", "DialogueContainerSO"},
        {"NodeLinkDatas", json::array({{{"BaseNodeGuid", "s"}, {"TargetNodeGuid", "l1"}},
                                       {{"BaseNodeGuid", "l1"}, {"TargetNodeGuid", "c"}}})},
        {"StartNodeDatas", json::array({{{"NodeGuid", "s"}}})},
        {"DialogueNodeDatas", json::array({{{"NodeGuid", "l1"},
                                            {"Character", "characters/Vera.json"},
                                            {"TextType", Texts("Hello.", "Cześć.")},
                                            {"AudioClips", NoVoice()},
                                            {"Duration", 1}}})},
        {"DialogueChoiceNodeDatas",
         json::array(
             {{{"NodeGuid", "c"},
               {"Character", "characters/Vera.json"},
               {"TextType", Texts("Again?", "Jeszcze raz?")},
               {"AudioClips", NoVoice()},
               {"DialogueNodePorts",
                json::array({{{"InputGuid", "back"}, {"TextLanguage", Texts("Yes", "Tak")}},
                             {{"InputGuid", "bye"}, {"TextLanguage", Texts("No", "Nie")}}})}}})},
        {"EndNodeDatas", json::array({{{"NodeGuid", "back"}, {"EndNodeType", "GoBack"}},
                                      {{"NodeGuid", "bye"}, {"EndNodeType", "End"}}})},
    };
}

// Supplies the speakers that the graphs refer to. Vera has one name per slot and passes; Three has
// a name too many and exists for the case that expects this to be reported. The speakers must be
// on disk before a graph is checked, since checking a graph loads them.
class DialogueCheckTest : public ::testing::Test {
protected:
    DialogueCheckTest() {
        assets.Write("characters/Vera.json", R"({"type": "DialogueCharacterSO", "characterName": [
            {"languageEnum": "English", "LanguageGenericType": "Vera"},
            {"languageEnum": "Polish", "LanguageGenericType": "Wiera"}]})");
        assets.Write("characters/Three.json", R"({"type": "DialogueCharacterSO", "characterName": [
            {"languageEnum": "English", "LanguageGenericType": "A"},
            {"languageEnum": "Polish", "LanguageGenericType": "B"},
            {"languageEnum": "Polish", "LanguageGenericType": "C"}]})");
    }
    // Writes the text under the given path and checks that very file, so a second call with the
    // same path replaces the earlier content.
    std::vector<std::string> Check(const std::string& relative, const std::string& text) {
        std::vector<std::string> lines;
        for (const auto& e : CheckDialogueAsset(assets.Write(relative, text)))
            lines.push_back(e.ToString());
        return lines;
    }
    std::vector<std::string> CheckGraph(const json& graph) {
        return Check("dialogues/G.json", graph.dump());
    }

    TempAssets assets;
};

TEST_F(DialogueCheckTest, AGraphTheRunnerCanWalkHasNoProblems) {
    // Compares the unfiltered list, so neither a problem nor a warning may appear.
    EXPECT_EQ(CheckGraph(GoodGraph()), std::vector<std::string>{});
}

// One change to a fresh GoodGraph and the messages it must cause, in order. The name ends up in
// the test's name and so must be unique in its suite and alphanumeric. The messages leave out the
// file prefix and, in the warning suite, the severity as well; the test bodies add both.
struct GraphCase {
    const char* name;
    std::function<void(json&)> edit;
    std::vector<std::string> problems;  // each after "assets/dialogues/G.json: "
};

// A type of its own per severity, because a Google Test suite runs all its cases through the same
// test bodies, and problems and warnings need different ones.
class GraphProblems : public DialogueCheckTest, public ::testing::WithParamInterface<GraphCase> {};

// The lines of one severity: the problems (warnings == false) or the warnings.
std::vector<std::string> OfSeverity(const std::vector<std::string>& lines, bool warnings) {
    // Keeps the order of the lines, which the callers compare along with the text.
    std::vector<std::string> out;
    for (const auto& line : lines)
        if ((line.find(": warning: ") != std::string::npos) == warnings) out.push_back(line);
    return out;
}

TEST_P(GraphProblems, AreReportedWithTheirPlace) {
    json graph = GoodGraph();
    GetParam().edit(graph);
    std::vector<std::string> expected;
    for (const auto& p : GetParam().problems) expected.push_back("assets/dialogues/G.json: " + p);
    // Warnings are left out here because a single edit may cause them as well: cutting the link
    // after l1, for instance, leaves the choice and both ends without a path from the start.
    EXPECT_EQ(OfSeverity(CheckGraph(graph), false), expected);
}

class GraphWarnings : public DialogueCheckTest, public ::testing::WithParamInterface<GraphCase> {};

TEST_P(GraphWarnings, AreReportedWithTheirPlace) {
    json graph = GoodGraph();
    GetParam().edit(graph);
    // The severity belongs between the place and the reason. Inserting after the first colon and
    // space turns "/EndNodeDatas/0: no start" into "/EndNodeDatas/0: warning: no start".
    std::vector<std::string> expected;
    for (const auto& p : GetParam().problems)
        expected.push_back("assets/dialogues/G.json: " +
                           std::string(p).insert(p.find(": ") + 2, "warning: "));
    const auto lines = CheckGraph(graph);
    EXPECT_EQ(OfSeverity(lines, true), expected);
    // A warning case must stay free of problems, so that an edit which really breaks the dialogue
    // cannot pass as a mere warning.
    EXPECT_EQ(OfSeverity(lines, false), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    DialogueCheckTest, GraphWarnings,
    ::testing::Values(
        GraphCase{
            "SecondLinkFromTheSameNode",
            [](json& g) {
                // The new link lands at index 2. Link 1 already leaves l1 and stays the one that
                // is followed, which is why the message names both.
                g["NodeLinkDatas"].push_back({{"BaseNodeGuid", "l1"}, {"TargetNodeGuid", "bye"}});
            },
            {"/NodeLinkDatas/2: a second link from 'l1'; only the first (/NodeLinkDatas/1) "
             "is ever followed"}},
        GraphCase{
            "LinkLeavingAChoice",
            [](json& g) {
                // The choice's answers still lead to both ends, so the extra link changes nothing
                // about which nodes can be reached.
                g["NodeLinkDatas"].push_back({{"BaseNodeGuid", "c"}, {"TargetNodeGuid", "bye"}});
            },
            {"/NodeLinkDatas/2: a link leaving the choice node 'c' is never followed; a "
             "choice goes on by its answers"}},
        GraphCase{"PortsOnALine",
                  [](json& g) {
                      g["DialogueNodeDatas"][0]["DialogueNodePorts"] = json::array(
                          {{{"InputGuid", "bye"}, {"TextLanguage", Texts("Ok", "Ok")}}});
                  },
                  {"/DialogueNodeDatas/0/DialogueNodePorts: a line node's answers are never "
                   "offered; only a choice node's are"}},
        GraphCase{"NodesNoStartReaches",
                  [](json& g) {
                      // Removing the first answer takes away the only way to the end node back.
                      // The added command node has no link in or out; as no start reaches it, its
                      // missing outgoing link is not reported as a problem.
                      g["DialogueChoiceNodeDatas"][0]["DialogueNodePorts"].erase(0);
                      g["CommandNodeDatas"] = json::array({{{"NodeGuid", "cmd"}}});
                  },
                  {"/EndNodeDatas/0: no start reaches the node 'back'",
                   "/CommandNodeDatas/0: no start reaches the node 'cmd'"}}),
    [](const ::testing::TestParamInfo<GraphCase>& info) { return std::string(info.param.name); });

// Each edit breaks the walk or the data in one way, and some have a second effect that is expected
// too. Without a start node, link 0 also loses its source, so NoStartNode has two messages.
// GoBackAfterTheFirstLine sends l1 straight to back, when only one line has shown and there is
// none before it to return to. LoadProblemsComeAlone shows that a field of the wrong type yields
// just the load message: no complaint follows about links that lead to the affected node.
INSTANTIATE_TEST_SUITE_P(
    DialogueCheckTest, GraphProblems,
    ::testing::Values(
        GraphCase{"NoStartNode",
                  [](json& g) { g["StartNodeDatas"] = json::array(); },
                  {"/StartNodeDatas: no start node; the dialogue cannot start",
                   "/NodeLinkDatas/0/BaseNodeGuid: no node has the GUID 's'; this link leaves "
                   "nothing"}},
        GraphCase{"LinkToNowhere",
                  [](json& g) { g["NodeLinkDatas"][1]["TargetNodeGuid"] = "gone"; },
                  {"/NodeLinkDatas/1/TargetNodeGuid: no node has the GUID 'gone'; the dialogue "
                   "stalls where it follows "
                   "this link"}},
        GraphCase{"AnswerToNowhere",
                  [](json& g) {
                      // Differs from the end node's GUID bye only in its capital letter, so this
                      // also shows that GUIDs are matched with regard to case.
                      g["DialogueChoiceNodeDatas"][0]["DialogueNodePorts"][1]["InputGuid"] = "Bye";
                  },
                  {"/DialogueChoiceNodeDatas/0/DialogueNodePorts/1/InputGuid: no node has the GUID "
                   "'Bye'; picking this "
                   "answer stalls the dialogue"}},
        GraphCase{"StartWithoutLink",
                  [](json& g) { g["NodeLinkDatas"].erase(0); },
                  {"/StartNodeDatas/0: start node 's' has no outgoing link; the dialogue stalls at "
                   "its start"}},
        GraphCase{"LineWithoutLink",
                  [](json& g) { g["NodeLinkDatas"].erase(1); },
                  {"/DialogueNodeDatas/0: line node 'l1' has no outgoing link; the dialogue stalls "
                   "after it"}},
        GraphCase{"ChoiceWithoutAnswers",
                  [](json& g) {
                      g["DialogueChoiceNodeDatas"][0]["DialogueNodePorts"] = json::array();
                      // Only the answers led to the end nodes, so they are removed together with
                      // them.
                      g["EndNodeDatas"] = json::array();
                  },
                  {"/DialogueChoiceNodeDatas/0/DialogueNodePorts: a choice without answers; the "
                   "dialogue stalls once its "
                   "line has shown"}},
        GraphCase{"SharedGuid",
                  [](json& g) {
                      // The added end node is number 2 and repeats the line's GUID. The message is
                      // placed at the later node and points to the earlier one, because links to
                      // l1 go on finding the line.
                      g["EndNodeDatas"].push_back({{"NodeGuid", "l1"}});
                  },
                  {"/EndNodeDatas/2/NodeGuid: the GUID 'l1' is also the GUID of "
                   "/DialogueNodeDatas/0, which lookups "
                   "find first"}},
        GraphCase{"MissingSlots",
                  [](json& g) {
                      // Entry 1 is Polish, so just that slot is reported. The emptied clip list
                      // lacks both slots, which share one message, and the answer loses entry 0,
                      // which is English.
                      g["DialogueNodeDatas"][0]["TextType"].erase(1);
                      g["DialogueNodeDatas"][0]["AudioClips"] = json::array();
                      g["DialogueChoiceNodeDatas"][0]["DialogueNodePorts"][0]["TextLanguage"].erase(
                          0);
                  },
                  {"/DialogueNodeDatas/0/TextType: no text for Polish",
                   "/DialogueNodeDatas/0/AudioClips: no voice entry for English, Polish (an entry "
                   "may hold null for no "
                   "clip)",
                   "/DialogueChoiceNodeDatas/0/DialogueNodePorts/0/TextLanguage: no answer text "
                   "for English"}},
        GraphCase{"SpeakerWithThreeNamesOnce",
                  [](json& g) {
                      // Both nodes name the faulty speaker, but a single message is expected,
                      // placed at the first node that uses it.
                      g["DialogueNodeDatas"][0]["Character"] = "characters/Three.json";
                      g["DialogueChoiceNodeDatas"][0]["Character"] = "characters/Three.json";
                  },
                  {"/DialogueNodeDatas/0/Character: the speaker 'characters/Three.json' has 3 "
                   "names; a speaker needs "
                   "exactly one per language slot (2)"}},
        GraphCase{
            "ReachableTimerChoiceButNotAnUnreachableCommand",
            [](json& g) {
                // Link 1 now leads to the timer choice, so the walk arrives there. The command
                // node hangs on a second link from l1, which is not followed; it therefore stays
                // unreachable, and its lack of an outgoing link is no problem.
                g["TimerChoiceNodeDatas"] = json::array({{{"NodeGuid", "t"}}});
                g["CommandNodeDatas"] = json::array({{{"NodeGuid", "cmd"}}});
                g["NodeLinkDatas"][1]["TargetNodeGuid"] = "t";
                g["NodeLinkDatas"].push_back({{"BaseNodeGuid", "l1"}, {"TargetNodeGuid", "cmd"}});
            },
            {"/TimerChoiceNodeDatas/0: the runner does not run timer choice nodes; a dialogue that "
             "reaches this "
             "one stalls here"}},
        GraphCase{"GoBackAfterTheFirstLine",
                  [](json& g) { g["NodeLinkDatas"][1]["TargetNodeGuid"] = "back"; },
                  {"/EndNodeDatas/0: GoBack can be reached while only one line has shown; it would "
                   "go back to a line of "
                   "an earlier dialogue, or nowhere"}},
        GraphCase{"RepeatRightAfterTheStart",
                  [](json& g) {
                      // End 1 is bye. With the start linked straight to it, the walk gets to
                      // Repeat after zero lines.
                      g["EndNodeDatas"][1]["EndNodeType"] = "Repeat";
                      g["NodeLinkDatas"][0]["TargetNodeGuid"] = "bye";
                  },
                  {"/EndNodeDatas/1: Repeat can be reached before any line has shown; there is "
                   "nothing to repeat"}},
        GraphCase{
            "ReturnToStartWalksOnFromEveryStart",
            [](json& g) {
                // The random node r hangs on the second start alone, so the message shows that the
                // walk covers that start too. ReturnToStart itself draws no complaint here,
                // because lines have shown on the way to it.
                g["EndNodeDatas"][1]["EndNodeType"] = "ReturnToStart";
                g["StartNodeDatas"].push_back({{"NodeGuid", "s2"}});
                g["NodeLinkDatas"].push_back({{"BaseNodeGuid", "s2"}, {"TargetNodeGuid", "r"}});
                g["RandomNodeDatas"] = json::array({{{"NodeGuid", "r"}}});
            },
            {"/RandomNodeDatas/0: the runner does not run random nodes; a dialogue that reaches "
             "this one stalls "
             "here"}},
        GraphCase{
            "LinkFromNowhere",
            [](json& g) {
                // Only the source is unknown. The target l1 exists, so there is a message for
                // BaseNodeGuid and none for TargetNodeGuid.
                g["NodeLinkDatas"].push_back({{"BaseNodeGuid", "ghost"}, {"TargetNodeGuid", "l1"}});
            },
            {"/NodeLinkDatas/2/BaseNodeGuid: no node has the GUID 'ghost'; this link leaves "
             "nothing"}},
        GraphCase{"StartLinkedToItself",
                  [](json& g) { g["NodeLinkDatas"][0]["TargetNodeGuid"] = "s"; },
                  {"/StartNodeDatas/0: start node 's' returns to a start or end node before any "
                   "line or choice has run; the dialogue would loop without showing anything"}},
        GraphCase{"StartToReturnToStart",
                  [](json& g) {
                      // The path is s, bye and back to a start, with no line or choice between
                      // them, so it would go round forever. The message sits at the start node, as
                      // it does for a start linked to itself.
                      g["EndNodeDatas"][1]["EndNodeType"] = "ReturnToStart";
                      g["NodeLinkDatas"][0]["TargetNodeGuid"] = "bye";
                  },
                  {"/StartNodeDatas/0: start node 's' returns to a start or end node before any "
                   "line or choice has run; the dialogue would loop without showing anything"}},
        GraphCase{"LoadProblemsComeAlone",
                  [](json& g) { g["DialogueNodeDatas"][0]["Duration"] = "long"; },
                  {"/DialogueNodeDatas/0/Duration: expected a number"}}),
    [](const ::testing::TestParamInfo<GraphCase>& info) { return std::string(info.param.name); });

TEST_F(DialogueCheckTest, SpeakersLanguagesAndOtherAssets) {
    // The entry has no text, yet the complaint is about the number of names. An absent
    // LanguageGenericType is accepted, as the Vera check further down also shows.
    EXPECT_EQ(
        Check("characters/One.json",
              R"({"type": "DialogueCharacterSO", "characterName": [{"languageEnum": "Polish"}]})"),
        (std::vector<std::string>{
            "assets/characters/One.json: /characterName: the speaker has 1 name; a speaker "
            "needs exactly one per language slot (2)"}));
    // The count of two is right, but both names are Polish. The check goes on to ask whether each
    // slot is covered and finds English missing.
    EXPECT_EQ(Check("characters/Twice.json", R"({"type": "DialogueCharacterSO", "characterName": [
                  {"languageEnum": "Polish"}, {"languageEnum": "Polish"}]})"),
              (std::vector<std::string>{
                  "assets/characters/Twice.json: /characterName: the speaker has no name for "
                  "English"}));
    EXPECT_EQ(Check("characters/Vera.json", R"({"type": "DialogueCharacterSO", "characterName": [
                  {"languageEnum": "English"}, {"languageEnum": "Polish"}]})"),
              std::vector<std::string>{});

    EXPECT_EQ(Check("dialogue/Languages.json",
                    R"({"type": "LocalizationManager", "lang": ["English", "Polish"]})"),
              std::vector<std::string>{});
    // The position in lang is the slot, so order matters and not only presence. German sits at
    // index 1, where slot 1 means Polish, and Polish has moved to index 2, beyond the two slots.
    // Both places are reported.
    EXPECT_EQ(Check("dialogue/Languages.json",
                    R"({"type": "LocalizationManager", "lang": ["English", "German", "Polish"]})"),
              (std::vector<std::string>{"assets/dialogue/Languages.json: /lang/1: slot 1 is "
                                        "Polish, but the language here is German",
                                        "assets/dialogue/Languages.json: /lang/2: Polish has no "
                                        "language slot; the dialogues have no text "
                                        "for it"}));
    // An absent list is treated as an empty one and gives one message for each slot.
    EXPECT_EQ(Check("dialogue/Languages.json", R"({"type": "LocalizationManager"})"),
              (std::vector<std::string>{
                  "assets/dialogue/Languages.json: /lang: no language for slot 0 (English)",
                  "assets/dialogue/Languages.json: /lang: no language for slot 1 (Polish)"}));

    // A log event has no cross-checks to fail here; a file that loads gives an empty list.
    EXPECT_EQ(Check("dialogue/events/Log.json", R"({"type": "ConsoleLogEvent", "Content": "hi"})"),
              std::vector<std::string>{});
    EXPECT_EQ(
        Check("dialogue/ColloquySettings.json",
              R"({"type": "ColloquySettings", "Theme": "Light"})"),
        (std::vector<std::string>{
            "assets/dialogue/ColloquySettings.json: /Theme: expected one of Dark, PureDark"}));
    EXPECT_EQ(Check("dialogue/Odd.json", R"({"type": "Scene"})"),
              (std::vector<std::string>{
                  "assets/dialogue/Odd.json: /type: 'Scene' is no kind of dialogue asset; the "
                  "kinds are DialogueContainerSO, DialogueCharacterSO, LocalizationManager, "
                  "ColloquySettings, DialogueEventSO, ConsoleLogEvent"}));
    // The type ends in the digit 0 and not the letter O, a slip that is hard to see. The message
    // therefore quotes the type and lists the valid kinds. Only the first message is compared.
    EXPECT_EQ(Check("dialogues/Typo.json", R"({"type": "DialogueContainerS0"})").front(),
              "assets/dialogues/Typo.json: /type: 'DialogueContainerS0' is no kind of dialogue "
              "asset; the kinds are DialogueContainerSO, DialogueCharacterSO, "
              "LocalizationManager, ColloquySettings, DialogueEventSO, ConsoleLogEvent");
    // The checker is stricter than HexColor, which quietly holds channels to the range. Here 1.5
    // and -0.25 are reported with their index, while 0.5 and the upper limit 1 pass.
    EXPECT_EQ(Check("characters/Glow.json", R"({"type": "DialogueCharacterSO", "characterName": [
                  {"languageEnum": "English"}, {"languageEnum": "Polish"}],
                  "textColor": [1.5, 0.5, -0.25, 1]})"),
              (std::vector<std::string>{
                  "assets/characters/Glow.json: /textColor/0: a colour channel is 1.5; "
                  "channels run from 0 to 1",
                  "assets/characters/Glow.json: /textColor/2: a colour channel is -0.25; "
                  "channels run from 0 to 1"}));
    // These two cases fix only the number of messages: a file without a type and one that is not
    // valid JSON each give exactly one, with nothing added after it.
    EXPECT_EQ(Check("dialogue/None.json", R"({"lang": []})").size(), 1u);
    EXPECT_EQ(Check("dialogue/Broken.json", "{").size(), 1u);
}

}  // namespace

// A long dialogue is checked whole and in time proportional to its length (lookups by GUID are
// indexed; before, 200,000 lines took minutes).
TEST_F(DialogueCheckTest, ALongChainOfLinesIsCheckedWhole) {
    const int lines = 20000;
    json graph = GoodGraph();
    // Both keys already exist in GoodGraph, so the references stay valid while the lists behind
    // them are replaced and filled.
    json& links = graph["NodeLinkDatas"];
    json& nodes = graph["DialogueNodeDatas"];
    links = json::array({{{"BaseNodeGuid", "s"}, {"TargetNodeGuid", "n0"}}});
    // Has to be a copy taken before nodes is emptied. It serves as the template that gives each
    // line valid texts, voice entries and a speaker, so only the GUID differs.
    const json line = nodes[0];
    nodes = json::array();
    for (int i = 0; i < lines; ++i) {
        json n = line;
        n["NodeGuid"] = "n" + std::to_string(i);
        nodes.push_back(std::move(n));
        // Links each line to the next; the last, n19999, goes to the choice c instead, which leads
        // on to the two original ends.
        links.push_back({{"BaseNodeGuid", "n" + std::to_string(i)},
                         {"TargetNodeGuid", i + 1 < lines ? "n" + std::to_string(i + 1) : "c"}});
    }
    // The unfiltered list must be empty. Had the walk stopped partway along the chain, the nodes
    // beyond that point would show up as warnings.
    EXPECT_EQ(CheckGraph(graph), std::vector<std::string>{});
}
