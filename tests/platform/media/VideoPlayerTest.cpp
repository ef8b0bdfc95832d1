/*
 * Checks video playback one frame at a time: starting, pausing, stopping, looping, and starting by
 * activation or from a scene file. The fixture's world has a VideoSystem, and each
 * world.Frame(0.1) carries a playing clip on by a tenth of a second times its speed, so the
 * expected times are sums of such steps. Cards serve as clips, which spares the tests any image
 * files. The end of a clip is heard through loopPointReached, by a lambda or by a component wired
 * in JSON.
 */
#include <gtest/gtest.h>

#include "SceneJson.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSystem.h"
#include "platform/scene/Reflector.h"
#include "platform/time/Time.h"

namespace {

// Counts the calls a scene-wired event makes.
class EndCounter : public Component {
public:
    // Gives the method the name by which the scene JSON below wires it to the event.
    static void Reflect(Reflector<EndCounter>& r) { r.Method("Count", &EndCounter::Count); }
    void Count() { ++count; }
    int count = 0;
};

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        // Both types must be registered before BuildScene meets their names in the JSON.
        RegisterMediaTypes();
        RegisterType<EndCounter>("EndCounter");
        world.AddSubsystem(std::make_unique<VideoSystem>());
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.1);
    }
    VideoPlayer& MakePlayer(float seconds, bool looping = false) {
        SceneObject& o = world.CreateObject("Screen");
        auto& p = o.AddComponent<VideoPlayer>();
        // The clip arrives after the component was added, so the tests using this helper call Play
        // themselves.
        p.clip = &VideoClip::Card(seconds);
        p.isLooping = looping;
        return p;
    }
    World world;
};

TEST_F(VideoPlayerTest, PlaysItsLengthOnRealTimeThenHoldsTheEnd) {
    VideoPlayer& p = MakePlayer(0.45f);
    int ends = 0;
    p.loopPointReached.AddListener([&] { ++ends; });
    p.Play();
    // Scaled time stands still from here on, yet the clip must go on.
    Time::SetTimeScale(0);
    Run(4);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_NEAR(p.GetTime(), 0.4, 1e-9);
    // The fifth step would reach 0.5; the time is held at the clip's 0.45 instead.
    Run(1);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_NEAR(p.GetTime(), 0.45, 1e-6) << "the last frame stays on show";
    // Further frames at the end must not raise the event again.
    Run(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, LoopingRaisesTheEndEveryRound) {
    VideoPlayer& p = MakePlayer(0.45f, true);
    int ends = 0;
    p.loopPointReached.AddListener([&] { ++ends; });
    p.Play();
    // Ten steps make 1.0 s and pass the end at 0.45 and 0.9. The overshoot is carried into the
    // next round, leaving 0.1; were it dropped, the clip would restart in frames 5 and 10 and
    // stand at 0.
    Run(10);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(p.GetTime(), 1.0 - 2 * 0.45, 1e-5);
}

TEST_F(VideoPlayerTest, PauseResumesWherePlayStartsOverAfterStop) {
    VideoPlayer& p = MakePlayer(2);
    p.Play();
    Run(3);
    p.Pause();
    EXPECT_FALSE(p.IsPlaying());
    // Paused frames add nothing: the time is still 3 × 0.1 when Play resumes.
    Run(5);
    p.Play();
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_NEAR(p.GetTime(), 0.3, 1e-9);
    Run(1);
    p.Play();  // already playing: goes on
    EXPECT_NEAR(p.GetTime(), 0.4, 1e-9);
    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.GetTime(), 0.0);
    p.Play();
    Run(1);
    EXPECT_NEAR(p.GetTime(), 0.1, 1e-9);
}

TEST_F(VideoPlayerTest, ActivationPlaysOnAwakeAndDeactivationStops) {
    SceneObject& o = world.CreateObject("Intro");
    // Inactive while the clip is set, so that the activation below finds it.
    o.SetActive(false);
    auto& p = o.AddComponent<VideoPlayer>();
    p.clip = &VideoClip::Card(5);
    o.SetActive(true);
    EXPECT_TRUE(p.IsPlaying());
    Run(2);
    o.SetActive(false);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.GetTime(), 0.0);
    p.playOnAwake = false;
    o.SetActive(true);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(VideoPlayerTest, SceneFileSetsFieldsAndWiresTheEndEvent) {
    auto errors = BuildScene(world, nlohmann::json::parse(R"({"objects": [
        {"name": "Counter", "components": [{"type": "EndCounter"}]},
        {"name": "TV", "components": [{"type": "VideoPlayer", "clip": "card:0.25:news", "isLooping": true,
          "playbackSpeed": 0.5, "loopPointReached": [{"target": "Counter", "method": "Count"}]}]}]})"));
    ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
    auto* p = world.Find("TV")->GetComponent<VideoPlayer>();
    EXPECT_EQ(p->clip->CardText(), "news");
    EXPECT_TRUE(p->IsPlaying()) << "plays on awake by default";
    Run(10);  // one second at half speed is two rounds of a quarter second
    EXPECT_EQ(world.Find("Counter")->GetComponent<EndCounter>()->count, 2);

    // The place names the field in the scene, while the reason passes on which clip file could not
    // be loaded.
    auto bad = BuildScene(world, nlohmann::json::parse(R"({"objects": [
        {"name": "TV", "components": [{"type": "VideoPlayer", "clip": "video/none.json"}]}]})"));
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].place, "/objects/0/components/0/clip");
    EXPECT_NE(bad[0].reason.find("assets/video/none.json"), std::string::npos) << bad[0].ToString();
}

}  // namespace
