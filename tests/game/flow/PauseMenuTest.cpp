/*
 * Plays the pause menu and the settings panel as a player would, by key, button, slider, dropdown
 * and touch, and checks what each action does to the clock, the videos, the camera, the graphics
 * level, the volumes and the store. The order of steps matters: values meant to be found at start
 * go into the store before the island is loaded, and the settings widgets are used only after the
 * panel has been opened and given a frame. Leaving for the menu likewise shows only after a
 * further frame.
 */
#include <string>

#include "FlowFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsSettings.h"
#include "platform/graphics/PostProcessLayer.h"
#include "platform/graphics/Renderer.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/PlayerCamera.h"
#include "state/GameSettings.h"
#include "state/Intro.h"
#include "state/PauseMenu.h"
#include "state/SetQuality.h"

// The island's pause menu and settings panel, driven through the widgets the scene places.
class PauseAndSettings : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The graphics settings are static and outlive the fixture's world, so they are reset on
        // both sides of a test; otherwise a quality level confirmed in one would be the starting
        // level of the next.
        GraphicsSettings::Reset();
    }
    void TearDown() override {
        GraphicsSettings::Reset();
        FlowTest::TearDown();
    }
    // Kept out of SetUp so that a test can fill the store first; settings written afterwards would
    // miss the start that reads them.
    void StartIsland() {
        Load("Island");
        Frame();
    }
    // Press and release each get a frame of their own, so that a second call counts as a new press
    // and not as one long hold.
    void TapEscape() {
        input.KeyDown(Key::Escape);
        Frame();
        input.KeyUp(Key::Escape);
        Frame();
    }
    void Press(const std::string& path) { Get<Button>(path).Press(); }
    // Goes through the pause button, so the game is paused from here on and frames run with the
    // clock at scale 0.
    void OpenSettings() {
        Press("Canvas/PauseButton");
        Press("Canvas/PausePanel/Menu/Settings");
        Frame();  // the panel's components start
    }
    PauseMenu& Pause() { return Get<PauseMenu>("PauseMenu"); }
    GameSettings& Settings() { return Get<GameSettings>("PauseMenu"); }
    Dropdown& QualityDropdown() { return Get<Dropdown>("Canvas/PausePanel/Settings/Quality"); }
    // Relies on Find passing over a panel that is not shown, as the checks on the pause panel do.
    bool ApplyPanelShown() { return world.Find("Canvas/PausePanel/ApplyPanel") != nullptr; }
};

TEST_F(PauseAndSettings, EscapeTwicePausesAndResumesTheClockThePanelAndEveryVideo) {
    StartIsland();
    VideoPlayer& intro = *Get<Intro>("Intro").videoClip;
    ASSERT_TRUE(intro.IsPlaying());
    // A second video that stands still before the pause, and a lock panel that is open.
    SceneObject& screen = world.CreateObject("Screen");
    VideoPlayer& still = screen.AddComponent<VideoPlayer>();
    still.clip = intro.clip;
    still.Stop();
    SceneObject& lock = world.CreateObject("LockPanel");
    Pause().lockPanel = &lock;
    Run(1);

    TapEscape();
    EXPECT_TRUE(world.Find("Canvas/PausePanel"));
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_FALSE(lock.ActiveSelf());
    EXPECT_FALSE(intro.IsPlaying());
    // Both clocks are read after the pause has taken hold and compared exactly below: frames go on
    // running for a second, but neither the video nor the game time may move at all.
    const double pausedAt = intro.GetTime();
    const float gameTime = Time::TimeSinceStart();
    Run(1);
    EXPECT_EQ(intro.GetTime(), pausedAt);
    EXPECT_EQ(Time::TimeSinceStart(), gameTime);

    TapEscape();
    EXPECT_FALSE(world.Find("Canvas/PausePanel"));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(lock.ActiveSelf());  // resuming does not reopen it
    EXPECT_TRUE(intro.IsPlaying());
    EXPECT_GT(intro.GetTime(), pausedAt);  // goes on from where it stood
    // Resuming takes the two frames of one tap, so the video may have gained only a moment.
    // Together with the check above this rules out both a restart from 0 and a jump ahead by the
    // second spent paused.
    EXPECT_LT(intro.GetTime(), pausedAt + 0.1);
    // This one stood still before the pause and plays after it: resuming does not tell the videos
    // that were running from those that were not.
    EXPECT_TRUE(still.IsPlaying());
    EXPECT_TRUE(Logged("game paused"));
    EXPECT_TRUE(Logged("game resumed"));
}

TEST_F(PauseAndSettings, TheButtonsPauseResumeAndLeaveForTheMenuInNormalTime) {
    StartIsland();
    ASSERT_FALSE(Pause().lockPanel);  // the shipped island has no lock panel yet
    Press("Canvas/PauseButton");
    EXPECT_EQ(Time::TimeScale(), 0);
    Press("Canvas/PausePanel/Menu/Resume");
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(world.Find("Canvas/PausePanel"));

    // Leaves while still paused, so the scale of 1 in the menu shows that the exit itself restores
    // the clock; otherwise the menu would stand still.
    Press("Canvas/PauseButton");
    Press("Canvas/PausePanel/Menu/Exit");
    Frame();
    EXPECT_TRUE(world.Find("Canvas/Menu"));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(store->HasKey("x"));  // the checkpoint ran
}

TEST_F(PauseAndSettings, StoredSettingsAreAppliedWhenTheIslandStarts) {
    store->SetFloat("SensitivityValue", 400);
    store->SetFloat("RangeValue", 120);
    store->SetInt("PostEffects", 1);
    store->SetInt("GraphicsQuality", 2);
    // Every value above must be in the store by now, since the start of the island is what applies
    // them. The sensitivity caption shows a tenth of the value, so 400 reads as 40%.
    StartIsland();
    EXPECT_EQ(Get<PlayerCamera>("CameraHolder/Camera").sensitivity, 400);
    EXPECT_EQ(Camera::Main()->farClipPlane, 120);
    EXPECT_TRUE(Get<PostProcessLayer>("CameraHolder/Camera").IsEnabled());
    EXPECT_TRUE(Settings().tick->ActiveSelf());
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 2);
    EXPECT_EQ(Get<Renderer>("Lamp").material, Settings().qualityDropdown->glassMaterials[1]);
    EXPECT_EQ(Settings().sliderPercentUI->text, "чувствительность: 40%");
    EXPECT_EQ(Settings().rangeUI->text, "дальность прорисовки: 120");
    EXPECT_EQ(Settings().sensitivitySlider->Value(), 400);
}

TEST_F(PauseAndSettings, SlidersStoreAndApplyWithHalvesRoundedToEven) {
    StartIsland();
    OpenSettings();
    struct Case {
        float range;
        float farClip;
        const char* caption;
    };
    for (const Case& c :
         {Case{40.5f, 40, "дальность прорисовки: 40"}, Case{41.5f, 42, "дальность прорисовки: 42"},
          Case{100.2f, 100, "дальность прорисовки: 100"}}) {
        Get<Slider>("Canvas/PausePanel/Settings/Range").SetValue(c.range);
        // The store keeps the slider's exact value, 40.5 for instance, while the camera and the
        // caption get the rounded one. A tie goes to the even neighbour: 40.5 gives 40 but 41.5
        // gives 42.
        EXPECT_EQ(store->GetFloat("RangeValue", 0), c.range);
        EXPECT_EQ(Camera::Main()->farClipPlane, c.farClip) << c.range;
        EXPECT_EQ(Get<Text>("Canvas/PausePanel/Settings/RangeLabel").text, c.caption);
    }
    struct Look {
        float sensitivity;
        const char* caption;
    };
    // The caption is the value divided by ten and then rounded: 245 gives 24.5 and so 24%, 255
    // gives 25.5 and so 26%. Only the caption is rounded; the camera and the store take the
    // sensitivity as it is.
    for (const Look& c : {Look{245, "чувствительность: 24%"}, Look{255, "чувствительность: 26%"},
                          Look{250, "чувствительность: 25%"}}) {
        Get<Slider>("Canvas/PausePanel/Settings/Sensitivity").SetValue(c.sensitivity);
        EXPECT_EQ(store->GetFloat("SensitivityValue", 0), c.sensitivity);
        EXPECT_EQ(Get<PlayerCamera>("CameraHolder/Camera").sensitivity, c.sensitivity);
        EXPECT_EQ(Get<Text>("Canvas/PausePanel/Settings/SensitivityLabel").text, c.caption);
    }
}

// The sound column of the settings: three sliders that show the stored volumes and set them,
// their captions in whole percent (halves to even).
TEST_F(PauseAndSettings, VolumeSlidersShowStoreAndApplyTheVolumes) {
    store->SetFloat("MusicVolume", 0.4f);
    StartIsland();
    OpenSettings();
    const std::string at = "Canvas/PausePanel/Settings/";
    EXPECT_FLOAT_EQ(Get<Slider>(at + "MusicVolume").Value(), 0.4f);
    EXPECT_EQ(Get<Text>(at + "MusicVolumeLabel").text, "музыка: 40%");
    // Nothing was stored for the master volume, so this is its default, full volume.
    EXPECT_EQ(Get<Text>(at + "MasterVolumeLabel").text, "общая громкость: 100%");
    AudioSystem& audio = *world.GetSubsystem<AudioSystem>();
    struct Case {
        const char* slider;
        float value;
        const char* key;
        const char* caption;
    };
    // These fractions are exact in binary, so the halves are true ties: 0.125 is 12.5% and goes
    // down to 12, 0.875 is 87.5% and goes up to 88.
    for (const Case& c : {Case{"MasterVolume", 0.5f, "MasterVolume", "общая громкость: 50%"},
                          Case{"EffectsVolume", 0.125f, "EffectsVolume", "звуки: 12%"},
                          Case{"MusicVolume", 0.875f, "MusicVolume", "музыка: 88%"}}) {
        Get<Slider>(at + c.slider).SetValue(c.value);
        // The fallback of -1 lies outside the volume range, so a key that was not written cannot
        // pass for a stored value.
        EXPECT_FLOAT_EQ(store->GetFloat(c.key, -1), c.value) << c.slider;
        EXPECT_EQ(Get<Text>(at + c.slider + "Label").text, c.caption);
    }
    // The loop has left all three volumes set, so each channel must now carry the master's factor:
    // 0.4375 for music and 0.0625 for effects.
    EXPECT_FLOAT_EQ(audio.VolumeFor(true), 0.5f * 0.875f);
    EXPECT_FLOAT_EQ(audio.VolumeFor(false), 0.5f * 0.125f);
}

TEST_F(PauseAndSettings, TheCheckboxTwiceComesBackToItsFirstStateWritingTwice) {
    StartIsland();
    OpenSettings();
    std::vector<std::string> writes;
    // Watches the writes themselves, since the final value alone could not show that each press
    // wrote exactly once and in order.
    store->SetWriteObserver([&](std::string_view op, std::string_view key, std::string_view value) {
        if (key == "PostEffects") writes.push_back(std::string(op) + " " + std::string(value));
    });
    const PostProcessLayer& post = Get<PostProcessLayer>("CameraHolder/Camera");
    ASSERT_FALSE(post.IsEnabled());
    Press("Canvas/PausePanel/Settings/PostEffects");
    EXPECT_TRUE(post.IsEnabled());
    EXPECT_TRUE(world.Find("Canvas/PausePanel/Settings/PostEffects/Box/Tick"));
    Press("Canvas/PausePanel/Settings/PostEffects");
    EXPECT_FALSE(post.IsEnabled());
    EXPECT_FALSE(world.Find("Canvas/PausePanel/Settings/PostEffects/Box/Tick"));
    EXPECT_EQ(writes, (std::vector<std::string>{"SetInt 1", "SetInt 0"}));
    // The observer refers to the local list, so it is taken off before the list goes out of scope.
    store->SetWriteObserver(nullptr);
}

TEST_F(PauseAndSettings, AConfirmedQualityLeavesForTheMenuWithACheckpoint) {
    StartIsland();
    OpenSettings();
    QualityDropdown().Show();  // the player opens the list
    QualityDropdown().SetValue(2);
    EXPECT_TRUE(ApplyPanelShown());
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 0);  // nothing applied before the answer
    // The choice in the list is stored at once, under its own key; the quality level in use and
    // its key follow only after OK.
    EXPECT_EQ(store->GetInt("optionvalue"), 2);
    // A place away from the start, so that the x of 99 read below can only come from a checkpoint
    // saved after the choice was confirmed.
    Obj("Player").GetTransform().SetPosition({99, 22, 48});
    Press("Canvas/PausePanel/ApplyPanel/Box/OK");
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 2);
    EXPECT_TRUE(GraphicsSettings::ExpensiveChangesDeferred());
    EXPECT_EQ(store->GetInt("GraphicsQuality"), 2);
    Frame();
    EXPECT_TRUE(world.Find("Canvas/Menu"));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(store->GetFloat("x", 0), 99);
    EXPECT_TRUE(store->HasKey("mushrooms"));
    EXPECT_TRUE(store->HasKey("isCollected1"));
}

TEST_F(PauseAndSettings, RestoringOrDecliningAChoiceAsksNothing) {
    // The remembered choice, 1, differs from the level in use, 0. That lets the test tell apart
    // the two values a declined choice could fall back to.
    store->SetInt("optionvalue", 1);
    StartIsland();
    OpenSettings();
    EXPECT_EQ(QualityDropdown().Value(), 1);  // restored
    EXPECT_FALSE(ApplyPanelShown());

    QualityDropdown().Show();
    QualityDropdown().SetValue(2);
    ASSERT_TRUE(ApplyPanelShown());
    Press("Canvas/PausePanel/ApplyPanel/Box/Cancel");
    EXPECT_FALSE(ApplyPanelShown());
    // Cancel returns to the level in use, not to the 1 that was restored before the list was
    // opened, and the stored choice follows it.
    EXPECT_EQ(QualityDropdown().Value(), 0);  // the level in use
    EXPECT_EQ(store->GetInt("optionvalue", -1), 0);
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 0);
    EXPECT_TRUE(world.Find("Canvas/PausePanel/Settings"));  // still on the island
}

// The intro card hides the HUD: a finger on the pause button under it does nothing, while the
// pause menu, which holds the card and shows over it, takes its taps; once the card has played
// out the same finger pauses the game.
TEST_F(PauseAndSettings, UnderTheIntroCardTheHudTakesNoTap) {
    StartIsland();
    VideoPlayer& intro = *Get<Intro>("Intro").videoClip;
    ASSERT_TRUE(intro.IsPlaying());
    // Taps go in as touches and not through Press, which would call the button directly and pass
    // over whatever covers it. The rectangle is in canvas units, so its centre is multiplied by
    // the canvas scale to get screen pixels.
    auto tap = [this](const std::string& path) {
        const auto& rect = Get<RectTransform>(path);
        const Vector2 at = rect.GetRect().Center() * rect.RootCanvas()->ScaleFactor();
        input.TouchBegin(0, at);
        Frame();
        input.TouchEnd(0);
        Frame();
    };
    tap("Canvas/PauseButton");
    EXPECT_EQ(Time::TimeScale(), 1) << "the button is hidden under the card";
    TapEscape();
    ASSERT_EQ(Time::TimeScale(), 0);
    tap("Canvas/PausePanel/Menu/Resume");
    EXPECT_EQ(Time::TimeScale(), 1) << "the menu shows over the held card";

    // Jumps to 0.05 s before the end instead of playing the whole clip; the 0.2 s that follow are
    // enough to run it out. The game has to be resumed by now, as a paused video would not
    // advance.
    intro.SetTime(intro.clip->Length() - 0.05);
    Run(0.2);
    ASSERT_FALSE(intro.IsPlaying());
    tap("Canvas/PauseButton");
    EXPECT_EQ(Time::TimeScale(), 0);
}
