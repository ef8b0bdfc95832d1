/*
 * Clones a sound template into a world and follows the clone from its first sound to its removal.
 * The template is written as a JSON asset, loaded by name, and then the world is stepped in fixed
 * frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../media/TempAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/math/Quaternions.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

// The game's sound effects are templates whose clone plays where it is put and then goes away.
TEST(SoundTemplate, ClonePlaysOnItsOwnAndRemovesItselfWhenDone) {
    RegisterAudioTypes();
    TempAssets assets;
    assets.Write("templates/Splash.json", std::string(R"({"name": "Splash", "components": [
        {"type": "AudioSource", "clip": "tone:500:0.25", "destroyWhenDone": true, "spatialBlend": 1}]})"));
    World world;
    AudioSystem& audio = world.AddSubsystem(std::make_unique<AudioSystem>());
    SceneObject* clone = Clone(Assets::Load<Template>("Splash"), {4, 0, 2}, QuaternionIdentity());
    ASSERT_NE(clone, nullptr);
    // The clone is due to be destroyed, so its end is checked through a Ref, not the raw pointer.
    Ref<SceneObject> ref(clone);
    ASSERT_EQ(audio.StartedSounds().size(), 1u);
    EXPECT_EQ(audio.StartedSounds()[0].clip, "tone:500:0.25");
    // The clone must outlast 0.2 s and be gone by 0.3 s, either side of 0.25.
    for (int i = 0; i < 2; ++i) world.Frame(0.1);
    EXPECT_TRUE(ref);
    world.Frame(0.1);
    EXPECT_FALSE(ref);
}

}  // namespace
