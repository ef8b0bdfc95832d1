/*
 * Runs one bot script on the island and checks, in the trace and then in the saved state, that
 * teleporting and turning the view let the player pick a mushroom.
 */
#include <string>

#include "support/ScriptedRun.h"

namespace {

class BotMoves : public ScriptedRunTest {
protected:
    BotMoves() : ScriptedRunTest("isle-bot-moves") {}
};

}  // namespace

TEST_F(BotMoves, TeleportPutsThePlayerAtTheObjectAndFaceTurnsTheViewToIt) {
    Play("Island", "bot-moves");
    // The view's point lies 0.66 above where the player is put: 22.86 against 22.20.
    ExpectInOrder(
        {"30 log.info Bot: the player is put at (105.00, 22.20, 50.00)",
         "40 log.info Bot: the view turns from (105.00, 22.86, 50.00) to (108.00, 21.00, 50.00)",
         "42 sound audio/pick.wav", "Pier '1': the player is at the pier",
         "prefs SetInt mushrooms 1", "prefs SetString isCollected4 yes"});
    EXPECT_EQ(Find("34 sound audio/pick.wav"), -1) << "looking past the mushroom picks nothing";
    auto saved = Saved();
    EXPECT_EQ(saved->GetInt("mushrooms"), 1);
    EXPECT_NEAR(saved->GetFloat("x", 0), 258, 0.1);  // where the pier stands
}
