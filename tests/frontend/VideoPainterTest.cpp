#include "frontend/VideoPainter.h"

#include <gtest/gtest.h>

#include "platform/media/MediaTypes.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace {

// Only a video showing over the whole picture lets the frame skip the scene under it.
TEST(VideoPainterTest, OnlyAShowingCardHidesThePicture) {
    RegisterMediaTypes();
    World world;
    world.AddSubsystem(std::make_unique<VideoSystem>());
    VideoPlayer& player = world.CreateObject("Intro").AddComponent<VideoPlayer>();
    player.clip = &VideoClip::Card(2.0f, "Title");
    EXPECT_FALSE(VideoPainter::Backdrop()) << "a card that has not started";

    player.Play();
    const std::optional<Color> backdrop = VideoPainter::Backdrop();
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->a, 1.0f);
    EXPECT_EQ(backdrop->r + backdrop->g + backdrop->b, 0.0f) << "the card's own black";

    player.Pause();
    EXPECT_TRUE(VideoPainter::Backdrop()) << "a paused card stays on show";
    player.Stop();
    EXPECT_FALSE(VideoPainter::Backdrop());
    player.Play();
    player.GetObject().SetActive(false);
    EXPECT_FALSE(VideoPainter::Backdrop()) << "a player switched off with its object";
}

// Over a card that hides the picture the game's HUD is not drawn; the card's own controls are,
// and a pause menu holding the card shows over it.
TEST(VideoPainterTest, OnlyTheCoveringVideosOwnCanvasesShowOverIt) {
    RegisterMediaTypes();
    World world;
    world.AddSubsystem(std::make_unique<VideoSystem>());
    SceneObject& intro = world.CreateObject("Intro");
    VideoPlayer& player = intro.AddComponent<VideoPlayer>();
    player.clip = &VideoClip::Card(2.0f, "Title");
    const Canvas& hud = world.CreateObject("Hud").AddComponent<Canvas>();
    const Canvas& skip = world.CreateObject("Skip", &intro).AddComponent<Canvas>();
    EXPECT_TRUE(VideoPainter::ShowsOver(hud)) << "no video on show";
    EXPECT_FALSE(VideoPainter::CoversOverlays());

    player.Play();
    EXPECT_FALSE(VideoPainter::ShowsOver(hud));
    EXPECT_TRUE(VideoPainter::ShowsOver(skip));
    EXPECT_TRUE(VideoPainter::CoversOverlays());

    player.Pause();
    EXPECT_TRUE(VideoPainter::ShowsOver(hud)) << "the pause menu over a held card";
    EXPECT_FALSE(VideoPainter::CoversOverlays());
}

}  // namespace
