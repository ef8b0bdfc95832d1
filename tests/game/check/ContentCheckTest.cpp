/*
 * Builds small content folders on disk, runs ContentCheck over them and compares the printed
 * report and the exit code, 0 for no problems and 2 for some. A problem line names the file, the
 * place in it and the fault, and a closing line counts files and problems. Files have to be
 * written before Check is called, since it reads them from disk. The last two tests leave the
 * fixture aside: one looks for the asset folder of an installed program, the other checks the
 * game's own content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameSetup.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/runtime/ContentCheck.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

namespace {

// A content folder of its own, checked as `isle check --assets DIR` would check it.
class ContentCheckTest : public ::testing::Test {
protected:
    // The root and the project settings are static, so they are switched to this test's folder
    // before SetUpGame runs. The assets folder itself is not made here; the first Write into it
    // creates it.
    void SetUp() override {
        dir = MakeTempDir("isle-check");
        root = dir / "assets";
        Assets::SetRoot(root);
        ProjectSettings::Reset();
        SetUpGame(world);
    }
    // Puts the root back on the source tree's content, as later tests in the same program would
    // otherwise look into a folder that is removed here.
    void TearDown() override {
        Assets::SetRoot(std::filesystem::path(ISLE_SOURCE_DIR) / "assets");
        ProjectSettings::Reset();
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // following Check sees the whole text.
    void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // An empty list of paths checks the whole asset root. A wrong exit code fails the test but
    // does not stop it, and the report is still returned for the text checks.
    std::string Check(const std::vector<std::string>& paths, int expectedCode) {
        std::ostringstream out;
        EXPECT_EQ(ContentCheck::Run(world, paths, out), expectedCode) << out.str();
        return out.str();
    }

    std::filesystem::path dir;
    std::filesystem::path root;
    World world;
};

const char* kSpeaker = R"({"type": "DialogueCharacterSO", "characterName": [
    {"languageEnum": "English", "LanguageGenericType": "Vera"},
    {"languageEnum": "Polish", "LanguageGenericType": "Wiera"}]})";

}  // namespace

TEST_F(ContentCheckTest, EveryFileIsCheckedByItsKindOrReportedAsUnknown) {
    Write(root / "project.json", R"({"scenes": ["Start", "Gone"], "colour": 1})");
    Write(root / "scenes/Start.json", R"({"objects": []})");
    Write(root / "settings/links.json", R"({"channel": "ftp://example.org"})");
    Write(root / "settings/volume.json", R"({"music": 1})");
    Write(root / "animators/Door.json", R"({"states": 3})");
    Write(root / "characters/Vera.json", kSpeaker);
    Write(root / "notes.txt", "remember the milk");
    Write(root / "misc/broken.json", "{");
    Write(root / ".gitkeep", "");
    Write(root / "music/theme.mid", "MThd but not much else");
    Write(root / "terrain/Hills.png", "not a picture");
    Write(root / "models/Crate.gltf",
          R"({"asset": {"version": "1.0"}, "buffers": [{"uri": "Crate.bin"}]})");
    // Twelve files are written but .gitkeep is not counted, which leaves 11. The 12 problems are
    // the lines listed before the total: two each for project.json, links.json and Crate.gltf, and
    // one each for six other files.
    const std::string out = Check({}, 2);
    for (const char* expected : {
             "assets/project.json: /colour: unknown key",
             "assets/project.json: /scenes/1: no scene file scenes/Gone.json",
             "assets/settings/links.json: /: missing \"store\"",
             "assets/settings/links.json: /channel: expected an http or https address",
             "assets/settings/volume.json: /: not a content file isle knows",
             "assets/animators/Door.json: ",
             "assets/notes.txt: /: not a content file isle knows",
             "assets/misc/broken.json: line 1, column 2: not valid JSON",
             "assets/music/theme.mid: ",
             "assets/terrain/Hills.png: ",
             "assets/models/Crate.gltf: /asset/version: expected \"2.0\"",
             "assets/models/Crate.gltf: /buffers/0/uri: no file 'Crate.bin'",
             "\n11 files checked, 12 problems\n",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    EXPECT_EQ(out.find("Vera"), std::string::npos) << out;  // a good speaker has nothing to say
    EXPECT_EQ(out.find("gitkeep"), std::string::npos) << out;
}

TEST_F(ContentCheckTest, DialogueAssetsAreKnownByTheirTypeWhereverTheyLie) {
    Write(dir / "elsewhere/Vera.json", kSpeaker);
    Write(dir / "elsewhere/Mute.json",
          R"({"type": "DialogueCharacterSO", "textColor": [2, 0, 0]})");
    // The name ends in a zero instead of the letter O, so it is close to a real type but unknown.
    Write(dir / "elsewhere/Typo.json", R"({"type": "DialogueContainerS0"})");
    // Has the same content as the Start scene above, but it names no type and lies outside the
    // assets, so neither its content nor its folder tells the check what it is.
    Write(dir / "elsewhere/Plain.json", R"({"objects": []})");
    EXPECT_EQ(Check({(dir / "elsewhere/Vera.json").string()}, 0), "1 file checked, 0 problems\n");
    const std::string out = Check({(dir / "elsewhere").string()}, 2);
    EXPECT_NE(out.find("Mute.json: /characterName"), std::string::npos) << out;
    EXPECT_NE(out.find("Typo.json: /type: no content type 'DialogueContainerS0' (the types are "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("DialogueContainerSO"), std::string::npos);
    EXPECT_NE(out.find("Plain.json: /: not a content file isle knows (it is outside the assets"),
              std::string::npos)
        << out;
    EXPECT_TRUE(Check({(dir / "elsewhere/Plain.json").string()}, 2)
                    .ends_with("\n1 file checked, 1 problem\n"));
}

// Scene listeners name dialogue assets by strings; the check loads what they name, and the
// answer template must be a button with a "Text" child for the label.
TEST_F(ContentCheckTest, AssetPathsInListenersAndTheAnswerTemplateAreResolved) {
    Write(root / "characters/Vera.json", kSpeaker);
    Write(root / "templates/Bare.json",
          R"({"name": "Bare", "components": [{"type": "RectTransform"}, {"type": "Button"}]})");
    // Listeners are numbered from 0, so Nope.json is reported at 0 and Nobody.json at 3. Entry 1
    // has no argument and entry 2 names a speaker that exists, so neither is reported. With the
    // template Bare, which has no children, that makes 3 problems.
    Write(root / "scenes/Talk.json", R"({"objects": [
      {"name": "Dialogue", "components": [
        {"type": "DialogueManager", "StartDialogueEvent": [
          {"target": "Dialogue", "method": "SetupDialogue", "argument": "dialogues/Nope.json"},
          {"target": "Dialogue", "method": "StartDialogue"},
          {"target": "Events", "method": "CharacterEvent", "argument": "characters/Vera.json"},
          {"target": "Events", "method": "CharacterEvent", "argument": "characters/Nobody.json"}]}]},
      {"name": "Events", "components": [{"type": "DialogueEventManager"}]},
      {"name": "Screen", "components": [{"type": "DialogueUIManager", "ButtonTemplate": "Bare"}]}]})");
    // Only the scenes folder is checked, so Vera.json and Bare.json are looked up because the
    // scene names them but do not count as files: the total says 1.
    const std::string out = Check({(root / "scenes").string()}, 2);
    EXPECT_NE(out.find("StartDialogueEvent/0/argument: dialogue graph 'dialogues/Nope.json' "
                       "cannot be loaded"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("StartDialogueEvent/3/argument: speaker 'characters/Nobody.json'"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("ButtonTemplate: template 'Bare' has no child \"Text\""), std::string::npos)
        << out;
    EXPECT_NE(out.find("1 file checked, 3 problems"), std::string::npos) << out;
}

// An installed program finds its content without the source tree: beside itself, or in the
// share folder beside its bin folder; a folder without a project file does not count.
TEST(InstalledAssets, AreFoundBesideTheExecutable) {
    const std::filesystem::path dir = MakeTempDir("isle-installed");
    const std::filesystem::path exe = dir / "bin" / "isle";
    std::filesystem::create_directories(dir / "bin" / "assets");  // no project.json: not content
    // An empty path stands for nothing found.
    EXPECT_EQ(Assets::BesideExecutable(exe), std::filesystem::path());
    std::filesystem::create_directories(dir / "share" / "isle" / "assets");
    std::ofstream(dir / "share" / "isle" / "assets" / "project.json") << "{}";
    EXPECT_EQ(Assets::BesideExecutable(exe), dir / "share" / "isle" / "assets");
    // Now both folders count, and the one beside the program is preferred over the share folder.
    std::ofstream(dir / "bin" / "assets" / "project.json") << "{}";
    EXPECT_EQ(Assets::BesideExecutable(exe), dir / "bin" / "assets");
    std::filesystem::remove_all(dir);
}

// `isle check` with no paths, on the content the game ships: every file known and clean.
TEST(ShippedContent, EveryFileChecksClean) {
    Assets::SetRoot(std::filesystem::path(ISLE_SOURCE_DIR) / "assets");
    ProjectSettings::Reset();
    World world;
    SetUpGame(world);
    std::ostringstream out;
    EXPECT_EQ(ContentCheck::Run(world, {}, out), 0) << out.str();
    // The leading space keeps a total such as "10 problems" from matching.
    EXPECT_NE(out.str().find(" 0 problems\n"), std::string::npos) << out.str();
}
