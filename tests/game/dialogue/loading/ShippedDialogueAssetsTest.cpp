/*
 * Runs the dialogue checks over the JSON assets in the source tree, first by calling the checker
 * on each file, then through the content check with its exit code and report. A last test feeds
 * that content check a broken file from a temporary folder. The asset root is static state shared
 * by the tests, so each one sets it before checking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/loading/DialogueCheck.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/ContentCheck.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

namespace {

// Every dialogue asset the game ships passes `isle check`.
TEST(ShippedDialogueAssets, HaveNoProblems) {
    Assets::SetRoot(std::filesystem::path(ISLE_SOURCE_DIR) / "assets");
    size_t files = 0;
    std::vector<std::string> problems;
    for (const char* folder : {"dialogues", "characters", "dialogue"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(Assets::Root() / folder)) {
            // The walk also yields subfolders and files of other kinds, which are not dialogue
            // JSON.
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            ++files;
            for (const auto& e : COLLOQUY::CheckDialogueAsset(entry.path()))
                problems.push_back(e.ToString());
        }
    }
    // Without a lower bound, folders holding no JSON would pass with nothing checked.
    EXPECT_GE(files, 8u);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// What `isle check` says of the dialogue files, the demo scene and its answer template.
TEST(ShippedDialogueAssets, PassTheContentCheck) {
    const auto root = std::filesystem::path(ISLE_SOURCE_DIR) / "assets";
    Assets::SetRoot(root);
    World world;
    RegisterGameTypes();
    InstallEngineSubsystems(world);
    COLLOQUY::RegisterDialogueChecks();
    std::ostringstream out;
    const int code = ContentCheck::Run(
        world,
        {(root / "dialogues").string(), (root / "characters").string(),
         (root / "dialogue").string(), (root / "scenes/DialogueDemo.json").string(),
         (root / "templates/DialogueAnswer.json").string()},
        out);
    EXPECT_EQ(code, 0) << out.str();
    // The leading space matters: "10 problems" contains "0 problems" but not " 0 problems".
    EXPECT_NE(out.str().find(" 0 problems"), std::string::npos) << out.str();
}

// A broken dialogue file makes the check fail with the file, the place and the reason.
TEST(ShippedDialogueAssets, ABrokenDialogueFailsTheContentCheck) {
    World world;
    COLLOQUY::RegisterDialogueChecks();
    const auto dir = MakeTempDir("isle-dialogue-check");
    std::filesystem::create_directories(dir / "dialogues");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it.
    std::ofstream(dir / "dialogues/Bad.json") << R"({"type": "DialogueContainerSO"})";
    Assets::SetRoot(dir);
    std::ostringstream out;
    EXPECT_EQ(ContentCheck::Run(world, {(dir / "dialogues").string()}, out), 2);
    // The root goes back to the source assets before the folder is deleted. The check above is an
    // EXPECT, so a wrong exit code still reaches this cleanup, and the report below is already
    // held in memory.
    Assets::SetRoot(std::filesystem::path(ISLE_SOURCE_DIR) / "assets");
    std::filesystem::remove_all(dir);
    EXPECT_NE(
        out.str().find(
            "assets/dialogues/Bad.json: /StartNodeDatas: no start node; the dialogue cannot start"),
        std::string::npos)
        << out.str();
}

}  // namespace
