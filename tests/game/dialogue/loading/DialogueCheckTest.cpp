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

json Texts(const char* en, const char* pl) {
    return json::array({{{"languageEnum", "English"}, {"LanguageGenericType", en}},
                        {{"languageEnum", "Polish"}, {"LanguageGenericType", pl}}});
}

json NoVoice() {
    return json::array({{{"languageEnum", "English"}, {"LanguageGenericType", nullptr}},
                        {{"languageEnum", "Polish"}, {"LanguageGenericType", nullptr}}});
}

// start -> line "l1" -> choice "c"; the choice's answers lead to a GoBack end and to an End.
json GoodGraph() {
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
    EXPECT_EQ(CheckGraph(GoodGraph()), std::vector<std::string>{});
}

struct GraphCase {
    const char* name;
    std::function<void(json&)> edit;
    std::vector<std::string> problems;  // each after "assets/dialogues/G.json: "
};

class GraphProblems : public DialogueCheckTest, public ::testing::WithParamInterface<GraphCase> {};

TEST_P(GraphProblems, AreReportedWithTheirPlace) {
    json graph = GoodGraph();
    GetParam().edit(graph);
    std::vector<std::string> expected;
    for (const auto& p : GetParam().problems) expected.push_back("assets/dialogues/G.json: " + p);
    EXPECT_EQ(CheckGraph(graph), expected);
}

INSTANTIATE_TEST_SUITE_P(
    DialogueCheckTest, GraphProblems,
    ::testing::Values(
        GraphCase{"NoStartNode",
                  [](json& g) { g["StartNodeDatas"] = json::array(); },
                  {"/StartNodeDatas: no start node; the dialogue cannot start"}},
        GraphCase{"LinkToNowhere",
                  [](json& g) { g["NodeLinkDatas"][1]["TargetNodeGuid"] = "gone"; },
                  {"/NodeLinkDatas/1/TargetNodeGuid: no node has the GUID 'gone'; the dialogue "
                   "stalls where it follows "
                   "this link"}},
        GraphCase{"AnswerToNowhere",
                  [](json& g) {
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
                      g["EndNodeDatas"] = json::array();
                  },
                  {"/DialogueChoiceNodeDatas/0/DialogueNodePorts: a choice without answers; the "
                   "dialogue stalls once its "
                   "line has shown"}},
        GraphCase{"SharedGuid",
                  [](json& g) {
                      g["EndNodeDatas"].push_back({{"NodeGuid", "l1"}});
                  },
                  {"/EndNodeDatas/2/NodeGuid: the GUID 'l1' is also the GUID of "
                   "/DialogueNodeDatas/0, which lookups "
                   "find first"}},
        GraphCase{"MissingSlots",
                  [](json& g) {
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
                      g["DialogueNodeDatas"][0]["Character"] = "characters/Three.json";
                      g["DialogueChoiceNodeDatas"][0]["Character"] = "characters/Three.json";
                  },
                  {"/DialogueNodeDatas/0/Character: the speaker 'characters/Three.json' has 3 "
                   "names; a speaker needs "
                   "exactly one per language slot (2)"}},
        GraphCase{
            "ReachableTimerChoiceButNotAnUnreachableCommand",
            [](json& g) {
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
                      g["EndNodeDatas"][1]["EndNodeType"] = "Repeat";
                      g["NodeLinkDatas"][0]["TargetNodeGuid"] = "bye";
                  },
                  {"/EndNodeDatas/1: Repeat can be reached before any line has shown; there is "
                   "nothing to repeat"}},
        GraphCase{
            "ReturnToStartWalksOnFromEveryStart",
            [](json& g) {
                g["EndNodeDatas"][1]["EndNodeType"] = "ReturnToStart";
                g["StartNodeDatas"].push_back({{"NodeGuid", "s2"}});
                g["NodeLinkDatas"].push_back({{"BaseNodeGuid", "s2"}, {"TargetNodeGuid", "r"}});
                g["RandomNodeDatas"] = json::array({{{"NodeGuid", "r"}}});
            },
            {"/RandomNodeDatas/0: the runner does not run random nodes; a dialogue that reaches "
             "this one stalls "
             "here"}},
        GraphCase{"LoadProblemsComeAlone",
                  [](json& g) { g["DialogueNodeDatas"][0]["Duration"] = "long"; },
                  {"/DialogueNodeDatas/0/Duration: expected a number"}}),
    [](const ::testing::TestParamInfo<GraphCase>& info) { return std::string(info.param.name); });

TEST_F(DialogueCheckTest, SpeakersLanguagesAndOtherAssets) {
    EXPECT_EQ(
        Check("characters/One.json",
              R"({"type": "DialogueCharacterSO", "characterName": [{"languageEnum": "Polish"}]})"),
        (std::vector<std::string>{
            "assets/characters/One.json: /characterName: the speaker has 1 name; a speaker "
            "needs exactly one per language slot (2)"}));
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
    EXPECT_EQ(Check("dialogue/Languages.json",
                    R"({"type": "LocalizationManager", "lang": ["English", "German", "Polish"]})"),
              (std::vector<std::string>{"assets/dialogue/Languages.json: /lang/1: slot 1 is "
                                        "Polish, but the language here is German",
                                        "assets/dialogue/Languages.json: /lang/2: Polish has no "
                                        "language slot; the dialogues have no text "
                                        "for it"}));
    EXPECT_EQ(Check("dialogue/Languages.json", R"({"type": "LocalizationManager"})"),
              (std::vector<std::string>{
                  "assets/dialogue/Languages.json: /lang: no language for slot 0 (English)",
                  "assets/dialogue/Languages.json: /lang: no language for slot 1 (Polish)"}));

    EXPECT_EQ(Check("dialogue/events/Log.json", R"({"type": "ConsoleLogEvent", "Content": "hi"})"),
              std::vector<std::string>{});
    EXPECT_EQ(
        Check("dialogue/ColloquySettings.json",
              R"({"type": "ColloquySettings", "Theme": "Light"})"),
        (std::vector<std::string>{
            "assets/dialogue/ColloquySettings.json: /Theme: expected one of Dark, PureDark"}));
    EXPECT_EQ(Check("dialogue/Odd.json", R"({"type": "Scene"})"),
              (std::vector<std::string>{
                  "assets/dialogue/Odd.json: /type: the file holds a Scene; expected a dialogue "
                  "event (\"type\": \"DialogueEventSO\" or \"ConsoleLogEvent\")"}));
    EXPECT_EQ(Check("dialogue/None.json", R"({"lang": []})").size(), 1u);
    EXPECT_EQ(Check("dialogue/Broken.json", "{").size(), 1u);
}

}  // namespace
