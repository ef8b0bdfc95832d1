#include "FlowFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/TitleRoll.h"
#include "story/EndGame.h"

class Titles : public FlowTest {};

TEST_F(Titles, RollUpADarkScreenOverEveryCanvasAndEndOnce) {
    Load("Island");
    Frame();
    Get<EndGame>("EndGame").FadeToTitles();
    Frame();
    TitleRoll& roll = Get<TitleRoll>("Titles");
    ASSERT_TRUE(roll.Roll());
    const Text* words = roll.Roll()->GetComponent<Text>();
    ASSERT_TRUE(words);
    EXPECT_NE(words->PlainText().find("Спасибо за игру!"), std::string::npos);
    // Their canvas is drawn over (and takes presses before) the island's own.
    const std::vector<Canvas*> canvases = UiSystem::ScreenCanvases();
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(canvases.back(), roll.Roll()->RootCanvas());

    const float start = roll.Roll()->GetRect().min.y;
    Run(roll.duration * 0.5);
    const float halfway = roll.Roll()->GetRect().min.y;
    EXPECT_GT(halfway, start + 300.0f);  // rolling, in canvas units
    EXPECT_TRUE(world.Find("Titles"));
    Run(roll.duration * 0.5 + 0.2);
    EXPECT_FALSE(world.Find("Titles"));  // over: the game has left for the menu
}
