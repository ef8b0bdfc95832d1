#include "support/ScriptedRun.h"

namespace {

class IslandBoatKeys : public ScriptedRunTest {
protected:
    IslandBoatKeys() : ScriptedRunTest("isle-boat-keys") {}
};

}  // namespace

// A desktop player sails the island's boat with the keys alone: E boards and leaves at a pier
// (the boarding button's key) and W, which walks on land, drives.
TEST_F(IslandBoatKeys, BoardsSailsToTheFarPierAndLeavesWithKeysAlone) {
    {
        auto store = Saved();
        store->SetFloat("x", 250);  // on the beach by the first pier
        store->SetFloat("y", 21);
        store->SetFloat("z", 50);
        store->SetString("Intro", "true");
    }
    Play("Island", "island-boat-keys");
    ExpectInOrder({"Pier '1': the player is at the pier", "BoatSwitch: the player boards the boat",
                   "Pier '2': the player is at the pier",
                   "BoatSwitch: the player leaves the boat at '2'"});
    // Boarded on the frame of the tap (1.5 s), at the far pier before W let go (20 s).
    EXPECT_EQ(Find("90 log.info BoatSwitch: the player boards the boat"),
              Find("BoatSwitch: the player boards the boat"));
    const int atPier = Find("Pier '2': the player is at the pier");
    ASSERT_GE(atPier, 0);
    EXPECT_LT(std::stoi(lines[static_cast<size_t>(atPier)]), 20 * 60);
    EXPECT_EQ(Find("player death"), -1);
    EXPECT_EQ(Find("log.error"), -1);
}
