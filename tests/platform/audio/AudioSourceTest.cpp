/*
 * Plays AudioSource components in a World whose AudioSystem sends its output to a recorder, so
 * that tests can check both what a source reports and which calls the sound card would get, in
 * order. A call such as Play or Stop goes through the system to RecordingOutput, which adds a line
 * to the fixture's list. Voices are numbered from 1 in the order they start, and a restart gets a
 * new number. Time moves only through Run, in frames of 0.1 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace {

// Writes down what the engine asks of the sound card.
class RecordingOutput : public SoundOutput {
public:
    // Keeps a reference, so the list has to outlive the output; the fixture declares calls before
    // world for that reason.
    explicit RecordingOutput(std::vector<std::string>& log) : log(log) {}
    void Start(VoiceId v, const AudioClip& clip, const VoiceParams& p, float offset,
               bool loop) override {
        // Gives lines such as "start 1 tone:300:0.45 loop vol 1.000000". The offset is written
        // only above 0, and std::to_string prints six decimals, which the expected texts must
        // match.
        log.push_back("start " + std::to_string(v) + " " + clip.Path() + (loop ? " loop" : "") +
                      (offset > 0 ? " at " + std::to_string(offset) : "") + " vol " +
                      std::to_string(p.volume));
    }
    void Stop(VoiceId v) override { log.push_back("stop " + std::to_string(v)); }
    void SetPaused(VoiceId v, bool paused) override {
        log.push_back((paused ? "pause " : "resume ") + std::to_string(v));
    }
    // Notes only that an update came, not its values, so tests can tell whether anything was sent
    // at all.
    void Update(VoiceId v, const VoiceParams&) override {
        log.push_back("update " + std::to_string(v));
    }

private:
    std::vector<std::string>& log;
};

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        RegisterAudioTypes();
        audio = &world.AddSubsystem(std::make_unique<AudioSystem>());
        audio->SetOutput(std::make_unique<RecordingOutput>(calls));
    }
    // Real frames of 0.1 s.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.1);
    }
    // The clip is set after the component is already on an active object, so nothing starts by
    // itself and the tests call Play.
    AudioSource& MakeSource(const char* clipName, bool loop = false) {
        SceneObject& o = world.CreateObject("Speaker");
        auto& s = o.AddComponent<AudioSource>();
        s.clip = &AudioClip::Find(clipName);
        s.loop = loop;
        return s;
    }

    // Before the world, which still stops voices while it is torn down.
    std::vector<std::string> calls;
    World world;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, NonLoopingClipPlaysForItsLength) {
    AudioSource& s = MakeSource("tone:300:0.45");
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    // Four frames reach 0.4 of 0.45 s. The fifth passes the end, which stops the voice and puts
    // GetTime back to 0.
    Run(4);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.GetTime(), 0.4f, 1e-4f);
    Run(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.GetTime(), 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start 1 tone:300:0.45 vol 1.000000", "stop 1"}));
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeThroughAPause) {
    AudioSource& s = MakeSource("tone:300:0.45");
    s.Play();
    // The frames still last 0.1 s of real time, so the clip ends in the fifth frame just as it
    // does at normal scale.
    Time::SetTimeScale(0);
    Run(4);
    EXPECT_TRUE(s.IsPlaying());
    Run(1);
    EXPECT_FALSE(s.IsPlaying()) << "a paused game does not hold sound";
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipPlays) {
    AudioSource& s = MakeSource("tone:300:0.45");
    // At double pitch 0.45 s of sound is over in 0.225 s: still playing after two frames, ended in
    // the third.
    s.pitch = 2;
    s.Play();
    Run(2);
    EXPECT_TRUE(s.IsPlaying());
    Run(1);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndPlaysUntilStopped) {
    AudioSource& s = MakeSource("tone:300:0.45", true);
    s.Play();
    Run(12);
    EXPECT_TRUE(s.IsPlaying());
    // Twelve frames make 1.2 s, two full rounds and about 0.3 s. The clip's own length is used
    // because it may differ slightly from the 0.45 in its name. The list below has a single start,
    // so a wrap does not restart the voice.
    EXPECT_NEAR(s.GetTime(), 1.2f - 2 * s.clip->Length(), 1e-3f);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start 1 tone:300:0.45 loop vol 1.000000", "stop 1"}));
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClipAndStopStopsEverything) {
    AudioSource& s = MakeSource("tone:300:2", true);
    s.volume = 0.5f;
    // The one-shot's volume is multiplied by the source's, 0.5 times 0.5, hence 0.250000 in the
    // list.
    s.PlayOneShot(&AudioClip::Find("tone:600:0.25"), 0.5f);
    EXPECT_TRUE(s.IsPlaying()) << "a one-shot alone counts as playing";
    Run(3);
    EXPECT_FALSE(s.IsPlaying());

    s.Play();
    Run(1);
    s.PlayOneShot(&AudioClip::Find("tone:600:0.25"));
    // The main clip has now run four frames, and the one-shot of 0.25 s ended in the third of its
    // own. The next one-shot is still playing when Stop comes, so voices 2 and 4 both stop.
    Run(3);
    EXPECT_NEAR(s.GetTime(), 0.4f, 1e-4f) << "one-shots leave the main clip alone";
    s.PlayOneShot(&AudioClip::Find("tone:600:0.25"));
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "start 1 tone:600:0.25 vol 0.250000", "stop 1",  // alone, ended
                         "start 2 tone:300:2 loop vol 0.500000",          // main
                         "start 3 tone:600:0.25 vol 0.500000", "stop 3",  // ended on its own
                         "start 4 tone:600:0.25 vol 0.500000", "stop 2", "stop 4"}));  // Stop
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClip) {
    AudioSource& s = MakeSource("tone:300:1");
    s.Play();
    Run(3);
    s.Play();
    EXPECT_EQ(s.GetTime(), 0.0f);
    // With the 0.3 s from before the restart, nine more frames would have passed the end of the 1
    // s clip; counted anew they reach only 0.9.
    Run(9);
    EXPECT_TRUE(s.IsPlaying()) << "the restarted clip has its full length to go";
    EXPECT_EQ(calls[1], "stop 1");
    EXPECT_EQ(calls[2], "start 2 tone:300:1 vol 1.000000");
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource& s = MakeSource("tone:300:0.45");
    s.Play();
    Run(2);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    // A whole second of paused frames must not move the place. After UnPause the clip goes on from
    // 0.2, so two frames reach 0.4 and the third passes 0.45, all on voice 1.
    Run(10);
    EXPECT_NEAR(s.GetTime(), 0.2f, 1e-4f);
    s.UnPause();
    Run(2);
    EXPECT_TRUE(s.IsPlaying());
    Run(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"start 1 tone:300:0.45 vol 1.000000", "pause 1",
                                               "resume 1", "stop 1"}));
}

TEST_F(AudioSourceTest, DestroysItsObjectWhenDone) {
    AudioSource& s = MakeSource("tone:300:0.25");
    s.destroyWhenDone = true;
    // The Ref turns false once the object is destroyed, while the plain reference s may not be
    // used after that point.
    Ref<SceneObject> object(s.GetObject());
    Run(5);
    EXPECT_TRUE(object) << "a source that never played is not done";
    s.Play();
    s.PlayOneShot(&AudioClip::Find("tone:300:0.45"));
    // The main clip ended at 0.25 s, but the one-shot lasts until 0.45, so the object goes only in
    // the fifth frame after Play.
    Run(3);
    EXPECT_TRUE(object) << "the longer one-shot still plays";
    Run(2);
    EXPECT_FALSE(object);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivationAndDeactivationSilences) {
    SceneObject& o = world.CreateObject("Effect");
    // Inactive before the source is added, so that the clip can be set before the first activation
    // starts it.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = &AudioClip::Find("tone:300:1");
    EXPECT_FALSE(s.IsPlaying());
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    Run(3);
    o.SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    o.SetActive(true);
    EXPECT_EQ(s.GetTime(), 0.0f) << "each activation plays from the start";

    s.SetEnabled(false);
    s.Play();
    EXPECT_FALSE(s.IsPlaying()) << "a disabled source cannot play";
}

TEST_F(AudioSourceTest, LogListsStartedSoundsWithTheirObject) {
    AudioSource& s = MakeSource("tone:300:1", true);
    // Lets 0.2 s pass first, so the logged start time can be told from a default of 0.
    Run(2);
    s.Play();
    s.PlayOneShot(&AudioClip::Find("tone:600:0.25"), 0.5f);
    const auto& log = audio->StartedSounds();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].object, "Speaker");
    EXPECT_EQ(log[0].clip, "tone:300:1");
    EXPECT_TRUE(log[0].loop);
    EXPECT_FALSE(log[0].oneShot);
    EXPECT_NEAR(log[0].realTime, 0.2, 1e-6);
    EXPECT_EQ(log[1].clip, "tone:600:0.25");
    EXPECT_TRUE(log[1].oneShot);
    EXPECT_FLOAT_EQ(log[1].volume, 0.5f);
}

TEST_F(AudioSourceTest, MovingAPlayingSourceUpdatesItsVoices) {
    AudioSource& s = MakeSource("tone:300:1");
    s.Play();
    Run(1);
    EXPECT_EQ(calls.size(), 1u) << "nothing changed, nothing sent";
    // Only the position changes here, and that alone must send new parameters to the running
    // voice.
    s.GetTransform().SetPosition({3, 0, 0});
    Run(1);
    EXPECT_EQ(calls.back(), "update 1");
}

}  // namespace
