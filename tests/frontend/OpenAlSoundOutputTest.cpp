#include "frontend/OpenAlSoundOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioClip.h"

namespace {

// OpenAL Soft's null backend mixes into nothing, so the test needs no sound card.
std::unique_ptr<OpenAlSoundOutput> NullDevice() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    return OpenAlSoundOutput::Open();
}

TEST(OpenAlSoundOutputTest, VoicesPlayPauseAndStop) {
    auto output = NullDevice();
    ASSERT_TRUE(output);
    const AudioClip& tone = AudioClip::Tone(440.0f, 0.5f);
    VoiceParams placed;
    placed.spatialBlend = 1.0f;
    placed.position = Vector3(3.0f, 0.0f, 4.0f);
    output->Start(1, tone, VoiceParams{}, 0.0f, true);
    output->Start(2, tone, placed, 0.25f, false);
    EXPECT_TRUE(output->IsPlaying(1));
    EXPECT_TRUE(output->IsPlaying(2));
    EXPECT_EQ(output->VoiceCount(), 2);

    output->SetPaused(1, true);
    EXPECT_FALSE(output->IsPlaying(1));
    output->SetPaused(1, false);
    EXPECT_TRUE(output->IsPlaying(1));

    // Starting a voice again replaces its sound instead of adding one.
    output->Start(1, tone, VoiceParams{}, 0.0f, true);
    EXPECT_EQ(output->VoiceCount(), 2);
    output->Stop(1);
    output->Stop(2);
    output->Stop(3);
    EXPECT_EQ(output->VoiceCount(), 0);
    EXPECT_FALSE(output->IsPlaying(1));
}

TEST(OpenAlSoundOutputTest, AMissingDeviceGivesNoOutput) {
    EXPECT_EQ(OpenAlSoundOutput::Open("no such sound device"), nullptr);
}

}  // namespace
