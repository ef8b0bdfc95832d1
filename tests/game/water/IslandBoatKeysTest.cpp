#include <filesystem>
#include <string>

#include "support/ScriptedRun.h"

namespace {

class IslandBoatKeys : public ScriptedRunTest {
protected:
    IslandBoatKeys() : ScriptedRunTest("isle-boat-keys") {}
};

}  // namespace

// A desktop or gamepad player sails the island's boat without the on-screen buttons: E (the
// pad's West) boards and leaves at a pier, being the boarding button's key, and W or the left
// stick, which walk on land, drive.
TEST_F(IslandBoatKeys, BoardsSailsToTheFarPierAndLeavesWithKeysOrAPadAlone) {
    for (const char* script : {"island-boat-keys", "island-boat-pad"}) {
        std::filesystem::remove_all(dir / "data");
        {
            auto store = Saved();
            store->SetFloat("x", 250);  // on the beach by the first pier
            store->SetFloat("y", 21);
            store->SetFloat("z", 50);
            store->SetString("Intro", "true");
        }
        Play("Island", script);
        ExpectInOrder({"Pier '1': the player is at the pier",
                       "90 log.info BoatSwitch: the player boards the boat",  // at 1.5 s
                       "Pier '2': the player is at the pier",
                       "BoatSwitch: the player leaves the boat at '2'"});
        // At the far pier before the drive let go (20 s).
        const int atPier = Find("Pier '2': the player is at the pier");
        ASSERT_GE(atPier, 0) << script;
        EXPECT_LT(std::stoi(lines[static_cast<size_t>(atPier)]), 20 * 60) << script;
        EXPECT_EQ(Find("player death"), -1) << script;
        EXPECT_EQ(Find("log.error"), -1) << script;
    }
}
