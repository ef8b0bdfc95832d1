/*
 * Drives one title card through play, pause, stop and the switching off of its object, and asks
 * after each step what lies behind it. Backdrop is static and gets no player, so it has to find
 * the showing one by itself.
 */
#include "frontend/VideoPainter.h"

#include <gtest/gtest.h>

#include "platform/media/MediaTypes.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSystem.h"
#include "platform/scene/World.h"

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
    // Stop has already cleared the backdrop, so the card starts again; otherwise the next check
    // would pass without the object being switched off.
    player.Play();
    player.GetObject().SetActive(false);
    EXPECT_FALSE(VideoPainter::Backdrop()) << "a player switched off with its object";
}

}  // namespace
