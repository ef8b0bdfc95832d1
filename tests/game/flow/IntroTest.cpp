/*
 * Checks that the intro video plays on each island visit until it has once run to its end, with
 * the stored "Intro" string carrying that between loads.
 */
#include "FlowFixture.h"
#include "platform/media/VideoPlayer.h"
#include "state/Intro.h"

class IntroVideo : public FlowTest {};

TEST_F(IntroVideo, PlaysOncePerSaveAndAgainWhenLeftEarly) {
    Load("Island");
    Frame();
    VideoPlayer& video = *Get<Intro>("Intro").videoClip;
    EXPECT_TRUE(video.GetObject().ActiveSelf());
    EXPECT_TRUE(video.IsPlaying());
    Run(30);
    EXPECT_FALSE(store->HasKey("Intro"));

    // Leaving before the end saves nothing about the intro, so it plays again.
    Load("Island");
    Frame();
    // Fetched again because the load replaced the scene's objects.
    Intro& again = Get<Intro>("Intro");
    EXPECT_EQ(again.hasWatched, "false");
    EXPECT_TRUE(again.videoClip->IsPlaying());
    // Long enough to reach the clip's end, unlike the 30 s above.
    Run(38.2);
    EXPECT_EQ(store->GetString("Intro"), "true");
    EXPECT_FALSE(again.videoClip->GetObject().ActiveSelf());

    Load("Island");
    Frame();
    EXPECT_FALSE(world.Find("Intro/Video"));
    EXPECT_EQ(Get<Intro>("Intro").hasWatched, "true");
}

TEST_F(IntroVideo, OnlyExactlyFalseCountsAsUnwatched) {
    store->SetString("Intro", "no");
    Load("Island");
    Frame();
    EXPECT_FALSE(world.Find("Intro/Video"));
}
