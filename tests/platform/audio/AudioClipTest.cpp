/*
 * Checks how a clip name becomes an AudioClip, either from a WAV file or from a tone described by
 * pitch and seconds, and how bad names fail. Files are written through TempAssets before Find
 * looks for them. Find throws a ContentException, while building a scene returns the same kind of
 * fault as a list of errors, which the last test reads.
 */
#include <gtest/gtest.h>

#include "../media/SceneJson.h"
#include "../media/TempAssets.h"
#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"

namespace {

class AudioClipTest : public ::testing::Test {
protected:
    AudioClipTest() { RegisterAudioTypes(); }
    TempAssets assets;
};

TEST_F(AudioClipTest, WavClipLengthIsFramesOverRate) {
    WavBytes w;
    w.channels = 2;
    w.rate = 8000;
    // Two channels of two bytes make four bytes a frame. 2000 frames at 8000 a second last 0.25 s;
    // counting samples instead of frames would give 0.5.
    w.data.assign(size_t{2000} * 4, 0);  // 2000 stereo 16-bit frames
    assets.Write("audio/door.wav", w.Build());
    const AudioClip& clip = AudioClip::Find("audio/door.wav");
    EXPECT_FLOAT_EQ(clip.Length(), 0.25f);
    EXPECT_EQ(clip.Path(), "audio/door.wav");
    EXPECT_EQ(&AudioClip::Find("audio/door.wav"), &clip) << "clips are loaded once";
}

TEST_F(AudioClipTest, MissingOrBrokenFileNamesTheFile) {
    assets.Write("audio/broken.wav", std::string("nope"));
    for (const char* name : {"audio/missing.wav", "audio/broken.wav"}) {
        try {
            AudioClip::Find(name);
            FAIL() << name << " loaded";
        } catch (const ContentException& e) {
            // The error carries the path with its "assets/" prefix, not the bare name passed to
            // Find.
            EXPECT_EQ(e.error.file, std::string("assets/") + name);
        }
    }
}

TEST_F(AudioClipTest, ToneHasItsLengthAndPitch) {
    const AudioClip& tone = AudioClip::Find("tone:440:0.5");
    EXPECT_NEAR(tone.Length(), 0.5f, 1e-4f);
    EXPECT_EQ(&AudioClip::Tone(440, 0.5f), &tone);
    // A sine of 440 Hz crosses zero upwards 440 times a second.
    int upward = 0;
    const auto& s = tone.Pcm().samples;
    // Counts each step from a negative sample to one at or above zero. Half a second of 440 Hz
    // gives 220, and the tolerance of 2 allows for the cut at both ends.
    for (size_t i = 1; i < s.size(); ++i) upward += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(upward, 220, 2);
}

TEST_F(AudioClipTest, BadToneNamesAreContentErrors) {
    // Covers missing parts, text that is no number, zero and negative values, trailing characters,
    // and lengths or pitches beyond what is accepted.
    for (const char* name :
         {"tone:", "tone:440", "tone:abc:1", "tone:440:0", "tone:-5:1", "tone:440:1x",
          "tone:880:1e30", "tone:880:86400", "tone:880:601", "tone:20000:1", "tone:880:inf"})
        EXPECT_THROW(AudioClip::Find(name), ContentException) << name;
}

TEST_F(AudioClipTest, SceneSetsSourceFieldsByNameAndReportsAMissingClip) {
    World world;
    auto ok =
        BuildScene(world, nlohmann::json::parse(R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "tone:220:1", "volume": 0.5, "pitch": 1.5, "loop": true,
         "playOnAwake": false, "spatialBlend": 1, "minDistance": 2, "maxDistance": 30, "destroyWhenDone": true}]}]})"));
    // Stops here on errors, since the lines below use the found object without a null check.
    ASSERT_TRUE(ok.empty()) << JoinErrors(ok);
    auto* source = world.Find("Radio")->GetComponent<AudioSource>();
    EXPECT_EQ(source->clip, &AudioClip::Tone(220, 1));
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 30.0f);
    EXPECT_TRUE(source->destroyWhenDone);

    auto bad = BuildScene(world, nlohmann::json::parse(
                                     R"({"objects": [{"name": "Radio", "components": [
                                         {"type": "AudioSource", "clip": "audio/gone.wav"}]}]})"));
    ASSERT_EQ(bad.size(), 1u);
    // The place is a path into the scene's JSON down to the field, so an author can find the
    // faulty clip.
    EXPECT_EQ(bad[0].place, "/objects/0/components/0/clip");
    EXPECT_NE(bad[0].reason.find("assets/audio/gone.wav"), std::string::npos) << bad[0].ToString();
}

}  // namespace
