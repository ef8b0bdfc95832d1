/*
 * Follows the volume that voices are given while sources fade in, fade out and cross-fade, and
 * while the player's volume settings change. VolumeOutput keeps the latest volume of each voice
 * and the order in which voices stopped. Tests look voices up by number, which follows the order
 * of starting: the first source played is 1, the next 2.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/World.h"

namespace {

// The volume each voice was last given, and which ones stopped.
class VolumeOutput : public SoundOutput {
public:
    std::map<VoiceId, float> volume;
    std::vector<VoiceId> stopped;
    void Start(VoiceId v, const AudioClip&, const VoiceParams& p, float, bool) override {
        volume[v] = p.volume;
    }
    void Stop(VoiceId v) override { stopped.push_back(v); }
    void SetPaused(VoiceId, bool) override {}
    void Update(VoiceId v, const VoiceParams& p) override { volume[v] = p.volume; }
};

class FadeTest : public ::testing::Test {
protected:
    FadeTest() {
        RegisterAudioTypes();
        auto& audio = world.AddSubsystem(std::make_unique<AudioSystem>());
        auto o = std::make_unique<VolumeOutput>();
        // Taken before the move, because the audio system owns the output afterwards and the tests
        // still read from it.
        out = o.get();
        audio.SetOutput(std::move(o));
        // Both sources fade over 2 s to a volume of 0.8 and loop a long tone, so no clip ends by
        // itself.
        for (AudioSource** s : {&a, &b}) {
            *s = &world.CreateObject("Music").AddComponent<AudioSource>();
            (*s)->playOnAwake = false;
            (*s)->loop = true;
            (*s)->clip = &AudioClip::Tone(200, 30);
            (*s)->fadeSeconds = 2;
            (*s)->volume = 0.8f;
        }
    }
    void Run(double seconds) {
        // Ten additions of 0.1 come out just below 1, so without the small slack Run(1) would make
        // eleven frames.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) world.Frame(0.1);
    }

    World world;
    VolumeOutput* out;
    AudioSource* a;
    AudioSource* b;
};

}  // namespace

TEST_F(FadeTest, SwitchingCrossFadesAndTheOldClipStopsAtTheEnd) {
    a->Play();
    EXPECT_EQ(out->volume[1], 0.0f);  // starts silent
    Run(1);
    EXPECT_NEAR(out->volume[1], 0.4f, 0.05f);
    Run(1.5);
    EXPECT_FLOAT_EQ(out->volume[1], 0.8f);

    a->Stop();
    b->Play();
    EXPECT_FALSE(a->IsPlaying());  // the game sees the switch at once
    Run(1);
    EXPECT_NEAR(out->volume[1], 0.4f, 0.05f);
    EXPECT_NEAR(out->volume[2], 0.4f, 0.05f);
    EXPECT_TRUE(out->stopped.empty());
    // Now 2.1 s after Stop, just past the 2 s fade: only then does the old voice stop, though
    // IsPlaying was false from the start.
    Run(1.1);
    EXPECT_EQ(out->stopped, std::vector<VoiceId>{1});
    EXPECT_FLOAT_EQ(out->volume[2], 0.8f);
}

TEST_F(FadeTest, StoppingEarlyFadesFromWhereTheFadeInGotAndDeactivatingCutsAtOnce) {
    a->Play();
    Run(0.5);  // a quarter of the way in
    a->Stop();
    Run(1);
    // A quarter of the fade-in reached 0.2, and half of the fade-out leaves 0.1. Fading from the
    // full 0.8 would give 0.4.
    EXPECT_NEAR(out->volume[1], 0.8f * 0.25f * 0.5f, 0.02f);
    a->GetObject().SetActive(false);
    EXPECT_EQ(out->stopped, std::vector<VoiceId>{1});
    b->fadeSeconds = 0;  // no fade: full volume from the start
    b->Play();
    EXPECT_FLOAT_EQ(out->volume[2], 0.8f);
}

TEST_F(FadeTest, ThePlayersVolumesScaleMusicAndEffectsApart) {
    a->isMusic = true;
    b->fadeSeconds = 0;
    b->loop = false;
    a->Play();
    b->Play();
    Run(2.5);
    // The first factor applies to both, the second to music, the third to effects: 0.8 × 0.5 × 0.5
    // for a and 0.8 × 0.5 × 1 for b.
    world.GetSubsystem<AudioSystem>()->SetVolumes(0.5f, 0.5f, 1.0f);
    Run(0.1);
    EXPECT_FLOAT_EQ(out->volume[1], 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(out->volume[2], 0.8f * 0.5f);
    // 2 counts as 1 and -1 as 0, so the music falls silent and the effect returns to its own 0.8.
    world.GetSubsystem<AudioSystem>()->SetVolumes(2.0f, -1.0f, 1.0f);  // held to 0 … 1
    Run(0.1);
    EXPECT_FLOAT_EQ(out->volume[1], 0.0f);
    EXPECT_FLOAT_EQ(out->volume[2], 0.8f);
}
