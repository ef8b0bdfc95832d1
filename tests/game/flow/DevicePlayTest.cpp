#include "FlowFixture.h"
#include "platform/ads/AdsStandIn.h"
#include "platform/ads/BannerArea.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "save/SavedKeys.h"

// The shipped game played from the menu with nothing but a keyboard and mouse, or nothing but a
// gamepad: only device events, no calls into the game.
class DevicePlay : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        input.SetScreenSize(1920, 1080);
        Load("Menu");
        Frame();
    }
    void TearDown() override {
        Cursor::Reset();
        FlowTest::TearDown();
    }
    void WaitForTheIsland() {
        for (double t = 0; !world.Find("Player") && t < 10; t += kFrame) Frame();
        ASSERT_TRUE(world.Find("Player"));
        Run(0.5);  // land on the ground
    }
    void Tap(Key key) {
        input.KeyDown(key);
        Frame();
        input.KeyUp(key);
        Frame();
    }
    void Tap(PadButton button) {
        input.PadDown(button);
        Frame();
        input.PadUp(button);
        Frame();
    }
    std::string Mushrooms() { return Get<Text>("Canvas/MushroomText").text; }
    glm::vec3 Position() { return Obj("Player").GetTransform().Position(); }

    // Mushroom "1" stands on the ground 3 m ahead of the start and 1 m to the left: about 18.4°
    // of turn, and its cap about 24° below the eyes.
    static constexpr float kTurnToTheMushroom = -18.43f;
    static constexpr float kLookDownToTheMushroom = -24.0f;
};

TEST_F(DevicePlay, KeyboardAndMouse) {
    input.PointerMove({960, 750});  // over "Продолжить"
    Tap(Key::Mouse0);
    WaitForTheIsland();
    ASSERT_TRUE(Cursor::WantsCapture());
    input.PointerMove({960, 540});  // a captured pointer sits at the centre, where picks aim
    input.PointerDelta(kTurnToTheMushroom / (PlayerCamera::kMouseDegrees * 250),
                       kLookDownToTheMushroom / (PlayerCamera::kMouseDegrees * 250));
    Frame();
    Tap(Key::E);
    EXPECT_EQ(Mushrooms(), "1");
    EXPECT_FALSE(FindMushroom("1"));

    const glm::vec3 start = Position();
    input.KeyDown(Key::W);
    Run(1);
    input.KeyUp(Key::W);
    EXPECT_GT(glm::distance(Position(), start), 3);
    input.KeyDown(Key::Space);
    Run(0.1);
    input.KeyUp(Key::Space);
    EXPECT_GT(Get<PlayerController>("Player").rb->Velocity().y, 2);
}

// A press the advertising takes is not the game's: while a full-screen advertisement shows, a
// click picks nothing up and the mouse turns no view; a drag from the banner turns no view.
TEST_F(DevicePlay, ThePressesTheAdvertisingTakesReachNoneOfTheGame) {
    store->SetString(std::string(SavedKeys::kIntro), "true");  // no intro card over the island
    input.PointerMove({960, 750});
    Tap(Key::Mouse0);
    WaitForTheIsland();
    AdsStandIn& ads = *world.GetSubsystem<AdsStandIn>();
    for (double t = 0; ads.VisibleBanner().empty() && t < 10; t += kFrame) Frame();
    ASSERT_FALSE(ads.VisibleBanner().empty());
    input.PointerMove({960, 540});
    input.PointerDelta(kTurnToTheMushroom / (PlayerCamera::kMouseDegrees * 250),
                       kLookDownToTheMushroom / (PlayerCamera::kMouseDegrees * 250));
    Frame();
    const Transform& eyes = Obj("CameraHolder/Camera").GetTransform();
    const glm::quat aimed = eyes.Rotation();

    ads.Show("Interstitial_Android", nullptr);
    for (double t = 0; ads.FullScreen().empty() && t < 5; t += kFrame) Frame();
    ASSERT_FALSE(ads.FullScreen().empty());
    input.PointerDelta(200, 100);
    Frame();
    EXPECT_EQ(eyes.Rotation(), aimed) << "the mouse under a full-screen advertisement";
    Tap(Key::Mouse0);
    EXPECT_EQ(Mushrooms(), "0") << "a click on a full-screen advertisement";
    for (double t = 0; !ads.FullScreen().empty() && t < 10; t += kFrame) Frame();
    ASSERT_TRUE(ads.FullScreen().empty());
    Tap(Key::Mouse0);
    EXPECT_EQ(Mushrooms(), "1") << "the same click once the advertisement is gone";

    const auto drag = [this](glm::vec2 from) {
        input.TouchBegin(0, from);
        Frame();
        for (int i = 1; i <= 10; ++i) {
            input.TouchMove(0, from + glm::vec2(30.0f * static_cast<float>(i), 0.0f));
            Frame();
        }
        input.TouchEnd(0);
        Frame();
    };
    const BannerArea banner = BannerArea::Of(ads.GetBannerPosition(), {1920, 1080});
    const glm::quat before = eyes.Rotation();
    drag((banner.min + banner.max) * 0.5f);
    EXPECT_EQ(eyes.Rotation(), before) << "a drag from the banner";
    drag({1300, 540});
    EXPECT_NE(eyes.Rotation(), before) << "the same drag over the game";
}

TEST_F(DevicePlay, Gamepad) {
    Tap(PadButton::DpadDown);  // chooses the top-left button: "Продолжить"
    Tap(PadButton::South);
    WaitForTheIsland();
    // Half a second at the push that turns that far, its dead zone added back.
    const float seconds = 0.5f;
    const float live = kTurnToTheMushroom / (PlayerCamera::kStickDegrees * 250 * seconds);
    const float liveDown = kLookDownToTheMushroom / (PlayerCamera::kStickDegrees * 250 * seconds);
    input.PadStick(PadStickId::Right, {live * (1 - kPadDeadZone) - kPadDeadZone, 0});
    Run(seconds);
    input.PadStick(PadStickId::Right, {0, liveDown * (1 - kPadDeadZone) - kPadDeadZone});
    Run(seconds);
    input.PadStick(PadStickId::Right, {0, 0});
    Frame();
    input.PointerMove({960, 540});
    Tap(PadButton::West);
    EXPECT_EQ(Mushrooms(), "1");

    const glm::vec3 start = Position();
    input.PadStick(PadStickId::Left, {0, 1});
    Run(1);
    input.PadStick(PadStickId::Left, {0, 0});
    EXPECT_GT(glm::distance(Position(), start), 3);
    input.PadDown(PadButton::South);
    Run(0.1);
    input.PadUp(PadButton::South);
    EXPECT_GT(Get<PlayerController>("Player").rb->Velocity().y, 2);
}

// The settings worked from the pad alone: the d-pad reaches the sound column and the quality
// list, a chosen slider steps, and the list opens, is gone through and picks with South.
TEST_F(DevicePlay, GamepadSettings) {
    Tap(PadButton::DpadDown);
    Tap(PadButton::South);
    WaitForTheIsland();
    UiSystem& ui = *UiSystem::Current();
    const std::string at = "Canvas/PausePanel/Settings/";
    auto chosen = [&] { return ui.Selected() ? ui.Selected()->GetObject().Name() : "nothing"; };
    Tap(PadButton::Start);  // pauses
    Tap(PadButton::DpadDown);
    EXPECT_EQ(chosen(), "Resume");
    Tap(PadButton::DpadDown);
    Tap(PadButton::South);  // "Настройки"
    ASSERT_TRUE(world.Find("Canvas/PausePanel/Settings"));
    for (const char* next : {"Sensitivity", "Range", "PostEffects"}) {
        Tap(PadButton::DpadDown);
        EXPECT_EQ(chosen(), next);
    }
    Tap(PadButton::DpadRight);
    EXPECT_EQ(chosen(), "EffectsVolume");
    Tap(PadButton::DpadLeft);  // a tenth down
    EXPECT_FLOAT_EQ(store->GetFloat("EffectsVolume", -1), 0.9f);
    EXPECT_EQ(Get<Text>(at + "EffectsVolumeLabel").text, "звуки: 90%");

    Tap(PadButton::DpadDown);
    Tap(PadButton::DpadUp);
    ASSERT_EQ(chosen(), "Quality");
    Dropdown& quality = Get<Dropdown>(at + "Quality");
    Tap(PadButton::South);
    ASSERT_TRUE(quality.IsOpen());
    EXPECT_EQ(quality.HighlightedItem(), 0);
    for (PadButton b : {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadDown,
                        PadButton::DpadDown, PadButton::DpadLeft})
        Tap(b);  // held at either end; left and right do nothing in the list
    EXPECT_EQ(quality.HighlightedItem(), 2);
    EXPECT_EQ(chosen(), "Quality");  // the list kept the d-pad
    EXPECT_EQ(quality.Value(), 0);   // nothing is chosen before South
    Tap(PadButton::South);
    EXPECT_FALSE(quality.IsOpen());
    EXPECT_EQ(quality.Value(), 2);
    EXPECT_TRUE(world.Find("Canvas/PausePanel/ApplyPanel"));  // the choice asks to confirm
}
