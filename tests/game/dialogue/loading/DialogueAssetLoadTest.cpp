/*
 * Pins how dialogue JSON becomes objects and how a bad file is reported. A test writes files into
 * a temporary assets folder, loads one through Assets::Load and compares either the fields or the
 * exact error text. References are given as paths and resolve during the load, so a graph fails to
 * load when a file it names is absent or bad. Load throws a ContentException with a single line,
 * while ReadDialogueContainerFile returns the full list of problems in place of an asset. The list
 * codecs are exercised directly, with a LoadContext that collects their errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/authoring/ColloquySettings.h"
#include "dialogue/graph/ConsoleLogEvent.h"
#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/graph/DialogueContainerSO.h"
#include "dialogue/graph/LocalizationManager.h"
#include "dialogue/loading/DialogueAssetReaders.h"
#include "dialogue/loading/DialogueFieldCodecs.h"
#include "game/dialogue/DialogueTestSupport.h"
#include "platform/audio/AudioClip.h"

using namespace COLLOQUY;
using dialogue_test::TempAssets;

namespace {

// The colour has three channels on purpose: the tests that load this file expect the missing alpha
// to be filled in as 1.
constexpr const char* kCharacter = R"({
  "type": "DialogueCharacterSO",
  "characterName": [
    {"languageEnum": "English", "LanguageGenericType": "Vera"},
    {"languageEnum": "Polish", "LanguageGenericType": "Wiera"}
  ],
  "textColor": [1, 0.5, 0]
})";

// Names the derived event type, so a load through the base type DialogueEventSO has to pick the
// kind from the file itself.
constexpr const char* kEvent =
    R"({"type": "ConsoleLogEvent", "logType": "Warning", "Content": "door opened"})";

// One node of every kind, with every field that a file may carry.
constexpr const char* kFullGraph = R"({
  "type": "DialogueContainerSO",
  "NodeLinkDatas": [{"BaseNodeGuid": "start", "TargetNodeGuid": "line"}],
  "StartNodeDatas": [{"NodeGuid": "start", "Position": [10, -20], "startID": "main"}],
  "DialogueNodeDatas": [{
    "NodeGuid": "line",
    "Character": "characters/Vera.json",
    "AudioClips": [
      {"languageEnum": "English", "LanguageGenericType": "tone:440:0.5"},
      {"languageEnum": "Polish", "LanguageGenericType": null}
    ],
    "AvatarPos": "Right",
    "AvatarType": "Suprized",
    "TextType": [
      {"languageEnum": "English", "LanguageGenericType": "Hello."},
      {"languageEnum": "Polish", "LanguageGenericType": null}
    ],
    "Duration": 2.5
  }],
  "DialogueChoiceNodeDatas": [{
    "NodeGuid": "choice",
    "DialogueNodePorts": [
      {"InputGuid": "end", "OutputGuid": "p1",
       "TextLanguage": [{"languageEnum": "Polish", "LanguageGenericType": "Tak"}]}
    ]
  }],
  "TimerChoiceNodeDatas": [{"NodeGuid": "timer", "time": 4}],
  "EndNodeDatas": [{"NodeGuid": "end", "EndNodeType": "GoBack"}],
  "EventNodeDatas": [{"NodeGuid": "event", "EventAssets": [{"DialogueEventSO": "dialogue/events/Door.json"},
                                                           {"DialogueEventSO": null}]}],
  "RandomNodeDatas": [{"NodeGuid": "random", "DialogueNodePorts": [{"InputGuid": "line"}]}],
  "CommandNodeDatas": [{"NodeGuid": "command", "commmand": "shake"}]
})";

// Google Test builds a new fixture object for each test, so each one writes its files through its
// own TempAssets and must write whatever its assets refer to.
class DialogueAssetLoadTest : public ::testing::Test {
protected:
    TempAssets assets;
};

TEST_F(DialogueAssetLoadTest, ContainerCarriesEveryKindAndField) {
    // The speaker and the event have to be on disk before the graph is loaded, because the load
    // follows the paths in Character and DialogueEventSO and fails if a file cannot be read.
    assets.Write("characters/Vera.json", kCharacter);
    assets.Write("dialogue/events/Door.json", kEvent);
    assets.Write("dialogues/Full.json", kFullGraph);
    const auto& graph = Assets::Load<DialogueContainerSO>("dialogues/Full.json");
    EXPECT_EQ(graph.Name(), "dialogues/Full.json");
    // One node in each of the eight node lists: start, line, choice, timer, end, event, random and
    // command. Links are not nodes and do not count.
    ASSERT_EQ(graph.AllNodes().size(), 8u);

    EXPECT_EQ(graph.NodeLinkDatas[0].BaseNodeGuid, "start");
    EXPECT_EQ(graph.NodeLinkDatas[0].TargetNodeGuid, "line");
    EXPECT_EQ(graph.StartNodeDatas[0].Position, Vector2(10.0f, -20.0f));
    EXPECT_EQ(graph.StartNodeDatas[0].startID, "main");

    const DialogueNodeData& line = graph.DialogueNodeDatas[0];
    // Compares addresses, not contents: the graph must point to the very object that a direct load
    // of the same path returns, not to a copy of it.
    EXPECT_EQ(line.Character, &Assets::Load<DialogueCharacterSO>("characters/Vera.json"));
    EXPECT_EQ(line.AvatarPos, AvatarPosition::Right);
    EXPECT_EQ(line.AvatarType, AvatarType::Suprized);
    ASSERT_EQ(line.TextType.size(), 2u);
    EXPECT_EQ(line.TextType[0].LanguageGenericType, "Hello.");
    EXPECT_EQ(line.TextType[1].languageEnum, LocalizationEnum::Polish);
    // A null text entry keeps its language and reads as an empty string, whereas a null clip
    // entry, checked below, reads as a null pointer. Both lists keep their two entries.
    EXPECT_EQ(line.TextType[1].LanguageGenericType, "");
    EXPECT_FLOAT_EQ(line.Duration, 2.5f);
    ASSERT_EQ(line.AudioClips.size(), 2u);
    // Clips are shared by name, so finding the same name again must give the same address.
    EXPECT_EQ(line.AudioClips[0].LanguageGenericType, &AudioClip::Find("tone:440:0.5"));
    EXPECT_EQ(line.AudioClips[1].LanguageGenericType, nullptr);

    const DialogueChoiceNodeData& choice = graph.DialogueChoiceNodeDatas[0];
    // The file gives this node only a GUID and its ports, so the fields checked here show the
    // defaults: no speaker, no avatar position and a duration of 0.
    EXPECT_EQ(choice.Character, nullptr);
    EXPECT_EQ(choice.AvatarPos, AvatarPosition::None);
    EXPECT_FLOAT_EQ(choice.Duration, 0.0f);
    ASSERT_EQ(choice.DialogueNodePorts.size(), 1u);
    EXPECT_EQ(choice.DialogueNodePorts[0].InputGuid, "end");
    EXPECT_EQ(choice.DialogueNodePorts[0].OutputGuid, "p1");
    EXPECT_EQ(choice.DialogueNodePorts[0].TextLanguage[0].LanguageGenericType, "Tak");

    EXPECT_FLOAT_EQ(graph.TimerChoiceNodeDatas[0].time, 4.0f);
    EXPECT_EQ(graph.EndNodeDatas[0].EndNodeType, EndNodeType::GoBack);
    // The graph holds its events by base pointer. The cast succeeds only if the loader built the
    // kind named in the event file's own type field.
    const auto* door = dynamic_cast<const ConsoleLogEvent*>(
        graph.EventNodeDatas[0].EventAssets[0].DialogueEventSO);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->logType, LogType::Warning);
    EXPECT_EQ(door->Content, "door opened");
    EXPECT_EQ(graph.EventNodeDatas[0].EventAssets[1].DialogueEventSO, nullptr);
    EXPECT_EQ(graph.RandomNodeDatas[0].DialogueNodePorts[0].InputGuid, "line");
    EXPECT_EQ(graph.CommandNodeDatas[0].commmand, "shake");
}

TEST_F(DialogueAssetLoadTest, CharacterLanguagesAndSettingsLoad) {
    assets.Write("characters/Vera.json", kCharacter);
    const auto& vera = Assets::Load<DialogueCharacterSO>("characters/Vera.json");
    EXPECT_EQ(vera.characterName[1].LanguageGenericType, "Wiera");
    // The file lists only red, green and blue; the alpha of 1 comes from the reader.
    EXPECT_EQ(vera.textColor, (Color{1.0f, 0.5f, 0.0f, 1.0f}));

    assets.Write(
        "dialogue/Languages.json",
        R"({"type": "LocalizationManager", "lang": ["English", "Polish"], "selectedLang": "Polish"})");
    const auto& languages = Assets::Load<LocalizationManager>("Languages");
    EXPECT_EQ(languages.lang,
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Polish}));
    EXPECT_EQ(languages.selectedLang, SystemLanguage::Polish);
    // The resource name and the path name one asset, so a change of language is seen by all.
    EXPECT_EQ(&Assets::Load<LocalizationManager>("dialogue/Languages.json"), &languages);
    // FindLanguages returns the loaded asset itself, so a caller that changes selectedLang through
    // it changes the language for everyone holding this object.
    EXPECT_EQ(LocalizationManager::FindLanguages(), &languages);

    assets.Write(
        "dialogue/ColloquySettings.json",
        R"({"type": "ColloquySettings", "Theme": "PureDark", "AutoSaveInterval": 30, "LoadLogs": false})");
    const auto& settings = Assets::Load<ColloquySettings>("ColloquySettings");
    EXPECT_EQ(settings.Theme, ColloquyTheme::PureDark);
    EXPECT_FLOAT_EQ(settings.AutoSaveInterval, 30.0f);
    // LoadLogs is true by default, so false can only have come from the file. AutoSave and
    // DialogueTemplate are absent from it and keep their construction values, true and false.
    EXPECT_FALSE(settings.LoadLogs);
    EXPECT_TRUE(settings.AutoSave);
    EXPECT_FALSE(settings.DialogueTemplate);
}

TEST_F(DialogueAssetLoadTest, ConstructionDefaults) {
    const DialogueCharacterSO speaker;
    EXPECT_EQ(speaker.textColor, (Color{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_TRUE(speaker.characterName.empty());
    const LocalizationManager languages;
    EXPECT_TRUE(languages.lang.empty());
    EXPECT_EQ(languages.selectedLang, SystemLanguage::English);
    const ColloquySettings settings;
    EXPECT_EQ(settings.Theme, ColloquyTheme::Dark);
    EXPECT_TRUE(settings.AutoSave && settings.AutoSaveLogs && settings.ManualSaveLogs &&
                settings.LoadLogs);
    EXPECT_FLOAT_EQ(settings.AutoSaveInterval, 15.0f);
    // No asset file has been written in this test, and Instance() answers that with null rather
    // than an exception.
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
    EXPECT_EQ(ColloquySettings::Instance(), nullptr);
}

TEST_F(DialogueAssetLoadTest, KeyedLanguageListsReadAsRecords) {
    // One context serves all four reads below. The name given here stands where a file path would
    // in the messages, and errors pile up in the context instead of being thrown, so the order of
    // the checks matters.
    LoadContext ctx("lists.json", nullptr, false);
    StringLocalizationList strings;
    FieldCodec<StringLocalizationList>::Read(
        nlohmann::json::parse(
            R"({"key": "menu.start", "englishText": "Start", "stringList": ["Start", "Zacznij"]})"),
        strings, ctx);
    EXPECT_EQ(strings.key, "menu.start");
    EXPECT_EQ(strings.stringList, (std::vector<std::string>{"Start", "Zacznij"}));
    AudioLocalizationList sounds;
    FieldCodec<AudioLocalizationList>::Read(
        nlohmann::json::parse(
            R"({"key": "hello", "englishText": "tone:300:0.1", "audioList": [null]})"),
        sounds, ctx);
    // In the audio list englishText is a clip and not a text, so the string in the JSON is
    // resolved to a shared clip just like the entries of audioList.
    EXPECT_EQ(sounds.englishText, &AudioClip::Find("tone:300:0.1"));
    EXPECT_EQ(sounds.audioList, (std::vector<const AudioClip*>{nullptr}));
    SpriteLocalizationList sprites;
    FieldCodec<SpriteLocalizationList>::Read(
        nlohmann::json::parse(R"({"key": "flag", "spriteList": ["ui/en"]})"), sprites, ctx);
    // Sprites stay plain strings: the codec keeps the path and looks nothing up.
    EXPECT_EQ(sprites.spriteList, (std::vector<std::string>{"ui/en"}));
    TextureLocalizationList textures;
    // Has to come before the next read, which adds an error on purpose. After that it could no
    // longer show that the three good records were read without complaint.
    EXPECT_TRUE(ctx.Errors().empty());
    FieldCodec<TextureLocalizationList>::Read(nlohmann::json::parse(R"({"textures": []})"),
                                              textures, ctx);
    ASSERT_EQ(ctx.Errors().size(), 1u);
    EXPECT_EQ(ctx.Errors()[0].ToString(),
              "lists.json: /textures: TextureLocalizationList has no field 'textures'");
}

// One malformed container and the message it must produce. The name becomes part of the test's
// name, so it has to be unique within the list and made of letters and digits only. The error
// leaves out the file prefix, which is the same for every case and is put back by the test body.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* error;  // after "assets/dialogues/Bad.json: "
};

// Joins the fixture that owns the temporary assets with Google Test's parameter access, so that
// the test body can use both assets and GetParam().
class BrokenContainer : public DialogueAssetLoadTest,
                        public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContainer, FailsWithOneLineNamingFilePointerAndReason) {
    assets.Write("dialogues/Bad.json", GetParam().text);
    try {
        Assets::Load<DialogueContainerSO>("dialogues/Bad.json");
        // Reached only if the load did not throw. Without it a file that loads by mistake would
        // pass, since the checks all sit in the catch block.
        FAIL() << "loaded";
    } catch (const ContentException& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("assets/dialogues/Bad.json: ") + GetParam().error);
        // Reports are one line per problem, so even a parse error in a file of several lines, or a
        // message nested inside another, must not bring a line break with it.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
}

// Each expected text is a place, a colon and a reason. The place is a JSON pointer, with a lone
// slash for the whole file, except in NotJson, where parsing itself fails: on its second line the
// leading space is column 1, the opening bracket column 20 and the stray brace column 21. A
// missing field is reported at the object that lacks it, a wrong or unknown one at the field
// itself. A problem in a referenced file is nested behind the field that names the file.
INSTANTIATE_TEST_SUITE_P(
    DialogueAssetLoadTest, BrokenContainer,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"type\": \"DialogueContainerSO\",\n \"StartNodeDatas\": [}",
                   "line 2, column 21: not valid JSON"},
        BrokenCase{"NotAnObject", "[]", "/: expected a DialogueContainerSO object"},
        BrokenCase{"NoType", "{}",
                   "/: the file names no asset type; expected \"type\": \"DialogueContainerSO\""},
        BrokenCase{"WrongType", R"({"type": "DialogueCharacterSO"})",
                   "/type: the file holds a DialogueCharacterSO; expected \"type\": "
                   "\"DialogueContainerSO\""},
        BrokenCase{"UnknownField", R"({"type": "DialogueContainerSO", "Nodes": []})",
                   "/Nodes: DialogueContainerSO has no field 'Nodes'"},
        BrokenCase{"ListNotArray", R"({"type": "DialogueContainerSO", "NodeLinkDatas": {}})",
                   "/NodeLinkDatas: expected an array"},
        BrokenCase{"LinkMissingTarget",
                   R"({"type": "DialogueContainerSO", "NodeLinkDatas": [{"BaseNodeGuid": "a"}]})",
                   "/NodeLinkDatas/0: NodeLinkData needs the field 'TargetNodeGuid'"},
        BrokenCase{"NodeMissingGuid",
                   R"({"type": "DialogueContainerSO", "DialogueNodeDatas": [{"Duration": 1}]})",
                   "/DialogueNodeDatas/0: DialogueNodeData needs the field 'NodeGuid'"},
        BrokenCase{"GuidNotString",
                   R"({"type": "DialogueContainerSO", "DialogueNodeDatas": [{"NodeGuid": 7}]})",
                   "/DialogueNodeDatas/0/NodeGuid: expected a string"},
        BrokenCase{
            "DurationNotNumber",
            R"({"type": "DialogueContainerSO", "DialogueNodeDatas": [{"NodeGuid": "a", "Duration": "2"}]})",
            "/DialogueNodeDatas/0/Duration: expected a number"},
        BrokenCase{
            "UnknownEndType",
            R"({"type": "DialogueContainerSO", "EndNodeDatas": [{"NodeGuid": "e", "EndNodeType": "Stop"}]})",
            "/EndNodeDatas/0/EndNodeType: expected one of End, Repeat, GoBack, ReturnToStart"},
        BrokenCase{
            "UnknownLanguage",
            R"({"type": "DialogueContainerSO", "DialogueNodeDatas": [{"NodeGuid": "a", "TextType": [
                       {"languageEnum": "English"}, {"languageEnum": "German", "LanguageGenericType": "Hallo"}]}]})",
            "/DialogueNodeDatas/0/TextType/1/languageEnum: expected one of English, Polish"},
        BrokenCase{
            "EntryWithoutLanguage",
            R"({"type": "DialogueContainerSO", "DialogueNodeDatas": [{"NodeGuid": "a", "TextType": [
                       {"LanguageGenericType": "Hi"}]}]})",
            "/DialogueNodeDatas/0/TextType/0: language entry needs the field 'languageEnum'"},
        BrokenCase{"PortWithEditorField",
                   R"({"type": "DialogueContainerSO", "DialogueChoiceNodeDatas": [{"NodeGuid": "c",
                       "DialogueNodePorts": [{"InputGuid": "x", "TextField": null}]}]})",
                   "/DialogueChoiceNodeDatas/0/DialogueNodePorts/0/TextField: DialogueNodePort has "
                   "no field "
                   "'TextField'"},
        BrokenCase{
            "ShortPosition",
            R"({"type": "DialogueContainerSO", "DialogueNodeDatas": [{"NodeGuid": "a", "Position": [1]}]})",
            "/DialogueNodeDatas/0/Position: expected an array of 2 numbers"},
        BrokenCase{
            "MisspelledCommand",
            R"({"type": "DialogueContainerSO", "CommandNodeDatas": [{"NodeGuid": "c", "command": "x"}]})",
            "/CommandNodeDatas/0/command: CommandNodeData has no field 'command'"},
        BrokenCase{
            "MissingCharacter",
            R"({"type": "DialogueContainerSO", "DialogueNodeDatas": [{"NodeGuid": "a",
                       "Character": "characters/Nobody.json"}]})",
            "/DialogueNodeDatas/0/Character: character 'characters/Nobody.json' cannot be loaded: "
            "assets/characters/Nobody.json: /: cannot be read"},
        BrokenCase{"CharacterOutsideAssets",
                   R"({"type": "DialogueContainerSO", "DialogueNodeDatas": [{"NodeGuid": "a",
                       "Character": "../outside.json"}]})",
                   "/DialogueNodeDatas/0/Character: character '../outside.json' cannot be loaded: "
                   "../outside.json: "
                   "/: asset path '../outside.json' leaves the assets folder"},
        BrokenCase{"EventNotPath",
                   R"({"type": "DialogueContainerSO", "EventNodeDatas": [{"NodeGuid": "v",
                       "EventAssets": [{"DialogueEventSO": 3}]}]})",
                   "/EventNodeDatas/0/EventAssets/0/DialogueEventSO: expected the path of a "
                   "dialogue event under "
                   "assets/, or null"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(DialogueAssetLoadTest, ProblemsOfAReferencedFileNameThatFile) {
    // Two channels are neither [r, g, b] nor [r, g, b, a], so the speaker's file is what fails,
    // although only the graph is loaded by name.
    assets.Write("characters/Odd.json", R"({"type": "DialogueCharacterSO", "textColor": [1, 1]})");
    assets.Write("dialogues/A.json",
                 R"({"type": "DialogueContainerSO", "DialogueNodeDatas": [{"NodeGuid": "a",
                     "Character": "characters/Odd.json"}]})");
    try {
        Assets::Load<DialogueContainerSO>("dialogues/A.json");
        FAIL() << "loaded";
    } catch (const ContentException& e) {
        // The message chains both places: first the graph and the field that holds the reference,
        // then the speaker's file and its own pointer. A reader can thus find the file to edit as
        // well as the one that led to it.
        EXPECT_EQ(std::string(e.what()),
                  "assets/dialogues/A.json: /DialogueNodeDatas/0/Character: character "
                  "'characters/Odd.json' cannot be "
                  "loaded: assets/characters/Odd.json: /textColor: expected [r, g, b], [r, g, b, "
                  "a] or a colour string");
    }
}

TEST_F(DialogueAssetLoadTest, AReadReportsEveryProblemAndALoadTheFirst) {
    // Holds four separate mistakes: an unknown field, a Duration that is a boolean, a node without
    // a GUID, and an end type given as a number. The second node's Duration is valid and must
    // cause no message.
    const auto file = assets.Write("dialogues/Many.json", R"({
      "type": "DialogueContainerSO",
      "Extra": 1,
      "DialogueNodeDatas": [{"NodeGuid": "a", "Duration": true}, {"Duration": 1}],
      "EndNodeDatas": [{"NodeGuid": "e", "EndNodeType": 2}]
    })");
    const auto read = ReadDialogueContainerFile(file);
    // Any error means no asset at all; a partly filled graph is not handed back.
    EXPECT_EQ(read.asset, nullptr);
    std::vector<std::string> lines;
    for (const auto& e : read.errors) lines.push_back(e.ToString());
    // The order is part of the expectation. Problems in known fields come first, list by list, and
    // the unknown field Extra comes last although it stands near the top of the file. Reading goes
    // on after a bad node, which is why the second node is reported too.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "assets/dialogues/Many.json: /DialogueNodeDatas/0/Duration: expected a number",
                  "assets/dialogues/Many.json: /DialogueNodeDatas/1: DialogueNodeData needs the "
                  "field 'NodeGuid'",
                  "assets/dialogues/Many.json: /EndNodeDatas/0/EndNodeType: expected one of End, "
                  "Repeat, GoBack, "
                  "ReturnToStart",
                  "assets/dialogues/Many.json: /Extra: DialogueContainerSO has no field 'Extra'"}));
    // The same file that yields a list above makes a load throw, so callers of Load never receive
    // a graph with errors.
    EXPECT_THROW(Assets::Load<DialogueContainerSO>("dialogues/Many.json"), ContentException);
}

TEST_F(DialogueAssetLoadTest, EventFilesChooseTheirKindByType) {
    assets.Write("dialogue/events/Plain.json", R"({"type": "DialogueEventSO"})");
    assets.Write("dialogue/events/Log.json", kEvent);
    assets.Write("dialogue/events/Odd.json", R"({"type": "ShakeEvent"})");
    assets.Write("dialogue/events/PlainWithField.json",
                 R"({"type": "DialogueEventSO", "Content": "x"})");
    const DialogueEventSO& plain = Assets::Load<DialogueEventSO>("dialogue/events/Plain.json");
    // A null cast shows that the plain event is not a ConsoleLogEvent; the next check asks the
    // reverse of the log file, loaded through the same base type.
    EXPECT_EQ(dynamic_cast<const ConsoleLogEvent*>(&plain), nullptr);
    EXPECT_NE(dynamic_cast<const ConsoleLogEvent*>(
                  &Assets::Load<DialogueEventSO>("dialogue/events/Log.json")),
              nullptr);
    try {
        Assets::Load<DialogueEventSO>("dialogue/events/Odd.json");
        FAIL() << "loaded";
    } catch (const ContentException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "assets/dialogue/events/Odd.json: /type: the file holds a ShakeEvent; expected a "
                  "dialogue event "
                  "(\"type\": \"DialogueEventSO\" or \"ConsoleLogEvent\")");
    }
    // Content belongs to ConsoleLogEvent. In a file of the plain type it is an unknown field, and
    // the load is refused instead of ignoring it.
    EXPECT_THROW(Assets::Load<DialogueEventSO>("dialogue/events/PlainWithField.json"),
                 ContentException);
}

}  // namespace
