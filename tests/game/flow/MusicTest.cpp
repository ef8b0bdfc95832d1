/*
 * Drives the island's sound through the running scene: which music variant plays, when ambient
 * sounds start, what a destroyed object leaves behind and how stored volumes reach the audio
 * system. The fixture loads the island and runs one frame before each test, so the scene's
 * components have started. The tests then call managers and triggers directly or let frames pass,
 * and read the outcome from the playing variant, the audio log or the store.
 */
#include <vector>

#include "FlowFixture.h"
#include "audio/BossMusicSwitcher.h"
#include "audio/CaveSoundDetector.h"
#include "audio/SoundManager.h"
#include "audio/SoundOnDestroy.h"
#include "audio/SoundSettings.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Template.h"

class Music : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Island");
        Frame();
    }
    MusicManager& Manager() { return *world.FindObjectOfType<MusicManager>(); }
};

TEST_F(Music, TheIslandStartsOnVariantZeroAndAPlayingVariantIsNotRestarted) {
    EXPECT_EQ(PlayingVariant(), 0);
    Manager().EnableMusic(3);
    Run(1);
    const float before = Manager().musicVariants[3]->GetTime();
    EXPECT_GT(before, 0.9f);
    Manager().EnableMusic(3);
    // No frame runs between the two readings, so they must match exactly; a restart would put the
    // position back to 0.
    EXPECT_EQ(Manager().musicVariants[3]->GetTime(), before);
    Manager().EnableMusic(7);  // outside the list: nothing changes
    EXPECT_EQ(PlayingVariant(), 3);
}

TEST_F(Music, ASecondManagerRemovesItselfAcrossASceneLoad) {
    // The address tells which manager survives: the count alone would also pass if the newcomer
    // had replaced the first.
    MusicManager* first = &Manager();
    Manager().EnableMusic(3);
    world.Scenes().LoadScene("Island");
    Frame();
    Frame();
    const auto managers = world.FindObjectsOfType<MusicManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(PlayingVariant(), 3);
}

TEST_F(Music, EachCaveEntryTogglesBetweenCaveMusicAndTheIsland) {
    CaveSoundDetector& cave = Get<CaveSoundDetector>("Cave");
    // Variant 1 is neither the cave's 4 nor the island's 0, so a reaction to the terrain would
    // show. It also shows that the second entry goes to 0, not back to what played before.
    Manager().EnableMusic(1);
    cave.Entered(Obj("Terrain"));  // not the player
    EXPECT_EQ(PlayingVariant(), 1);
    cave.Entered(Obj("Player"));
    EXPECT_EQ(PlayingVariant(), 4);
    cave.Entered(Obj("Player"));
    EXPECT_EQ(PlayingVariant(), 0);
}

TEST_F(Music, TheBossArenaPicksABossVariant) {
    Get<BossMusicSwitcher>("BossArena").Entered(Obj("Player"));
    const int v = PlayingVariant();
    EXPECT_TRUE(v == 5 || v == 6) << v;
}

TEST_F(Music, AmbientSoundsFollowTheirInterval) {
    SoundManager& ambience = Get<SoundManager>("Ambience");
    AudioSystem& audio = *world.GetSubsystem<AudioSystem>();
    // Equal bounds take the spread out of the interval. With steps of 0.05 s the sounds come about
    // 1.05, 2.10 and 3.15 s in; a fourth would need 4.20 s, past the 4 s run.
    ambience.minSecondsBetweenSounds = ambience.maxSecondsBetweenSounds = 1;
    ambience.currentTimeBetweenSounds = 1;
    audio.ClearLog();
    Run(4, 0.05);
    std::vector<double> at;
    for (const auto& s : audio.StartedSounds())
        if (s.object.rfind("Ambient", 0) == 0) at.push_back(s.realTime);
    ASSERT_EQ(at.size(), 3u);
    // The countdown reaches zero after 1 s and the sound comes on the frame after.
    EXPECT_NEAR(at[1] - at[0], 1.05, 1e-3);
    EXPECT_NEAR(at[2] - at[1], 1.05, 1e-3);

    ambience.soundEffects.clear();
    audio.ClearLog();
    Run(3);
    EXPECT_TRUE(audio.StartedSounds().empty());
}

TEST_F(Music, ADestroyedObjectLeavesItsSoundWhereItWas) {
    SceneObject& crate = world.CreateObject("Crate");
    crate.GetTransform().SetPosition({3, 4, 5});
    SoundOnDestroy& sound = crate.AddComponent<SoundOnDestroy>();
    sound.sound.asset = &Assets::Load<Template>("PickSound");
    Destroy(crate);
    Frame();
    SceneObject* left = world.Find("PickSound");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->GetTransform().Position(), glm::vec3(3, 4, 5));
}

TEST_F(Music, TheStoredVolumesApplyWhenTheIslandStartsAndWhenASliderMoves) {
    store->SetFloat("MusicVolume", 0.3f);
    store->SetFloat("EffectsVolume", 7);  // out of range: held to 1
    // The island already started once in SetUp, before these values were stored, so it is loaded
    // again to read them.
    Load("Island");
    Frame();
    AudioSystem& audio = *world.GetSubsystem<AudioSystem>();
    EXPECT_FLOAT_EQ(audio.VolumeFor(true), 0.3f);
    EXPECT_FLOAT_EQ(audio.VolumeFor(false), 1.0f);
    Get<SoundSettings>("SoundSettings").SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(store->GetFloat("MasterVolume", 0), 0.5f);
    // Master and music volume multiply: 0.5 * 0.3 = 0.15.
    EXPECT_FLOAT_EQ(audio.VolumeFor(true), 0.15f);
}
