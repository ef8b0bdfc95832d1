/*
 * Walks the three asset folders recursively, runs CheckDialogueAsset on each .json file and
 * gathers the messages from all of them, so that a failing run prints the whole list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/DialogueCheck.h"
#include "platform/assets/Assets.h"

namespace {

// Every dialogue asset the game ships passes `isle check`.
TEST(ShippedDialogueAssets, HaveNoProblems) {
    Assets::SetRoot(std::filesystem::path(ISLE_SOURCE_DIR) / "assets");
    size_t files = 0;
    std::vector<std::string> problems;
    for (const char* folder : {"dialogues", "characters", "dialogue"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(Assets::Root() / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            ++files;
            for (const auto& e : COLLOQUY::CheckDialogueAsset(entry.path()))
                problems.push_back(e.ToString());
        }
    }
    // Without a lower bound on the file count, folders holding no .json files would pass with an
    // empty list.
    EXPECT_GE(files, 8u);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
