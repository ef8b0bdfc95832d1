#include "platform/ui/ScreenCover.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ads/AdsStandIn.h"
#include "platform/ads/Advertisement.h"
#include "platform/graphics/Screen.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/WidgetScriptHandler.h"

namespace {

// A HUD button at the bottom-left of a 1920 × 1080 screen, an intro card on its own object
// with a skip button on a canvas of its own, and the advertising stand-in answering at once.
class ScreenCoverTest : public UiFixture {
protected:
    ScreenCoverTest() {
        RegisterMediaTypes();
        world.AddSubsystem(std::make_unique<VideoSystem>());
        ads = &world.AddSubsystem(std::make_unique<AdsStandIn>());
        ads->SetDelays({0, 0, 0, 100});
        UseInput();

        hud = &MakeWidget<Button>(MakeCanvas("Hud"), "Jump", {0, 0}, {300, 200});
        hud->onClick.AddListener([this] { heard.push_back("jump"); });
        hud->GetObject().AddComponent<KeyShortcut>().key = Key::E;
        intro = &world.CreateObject("Intro");
        card = &intro->AddComponent<VideoPlayer>();
        card->clip = &VideoClip::Card(40.0f, "Title");
        card->playOnAwake = false;
        SceneObject& own = world.CreateObject("Controls", intro);
        own.AddComponent<Canvas>();
        skip = &MakeWidget<Button>(own, "Skip", {1600, 0}, {300, 200});
        skip->onClick.AddListener([this] { heard.push_back("skip"); });
    }

    void Tap(Vector2 at) {
        input.TouchBegin(0, at);
        InputFrame();
        input.TouchEnd(0);
        InputFrame();
    }
    void Key(enum Key key) {
        input.KeyDown(key);
        InputFrame();
        input.KeyUp(key);
        InputFrame();
    }

    AdsStandIn* ads = nullptr;
    Button* hud = nullptr;
    Button* skip = nullptr;
    SceneObject* intro = nullptr;
    VideoPlayer* card = nullptr;
    std::vector<std::string> heard;
};

// Writes down the clicks on a full-screen advertisement.
struct AdvertClicks : Component, AdsShowListener {
    std::vector<std::string>* heard = nullptr;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string& p) override { heard->push_back("advert " + p); }
    void OnShowComplete(const std::string&, AdsShowCompletion) override {}
    void OnShowFailure(const std::string&, AdsShowError, const std::string&) override {}
};

}  // namespace

// Over a card that hides the picture only the card's own canvas shows; a pause holding the card
// lets every canvas show again.
TEST_F(ScreenCoverTest, OnlyTheCoveringVideosOwnCanvasesShowOverIt) {
    const Canvas& hudCanvas = *hud->GetObject().Parent()->GetComponent<Canvas>();
    const Canvas& skipCanvas = *skip->GetObject().Parent()->GetComponent<Canvas>();
    EXPECT_TRUE(ScreenCover::Now().Shows(hudCanvas)) << "no video on show";
    EXPECT_FALSE(ScreenCover::Now().VideoCoversOverlays());

    card->Play();
    EXPECT_FALSE(ScreenCover::Now().Shows(hudCanvas));
    EXPECT_TRUE(ScreenCover::Now().Shows(skipCanvas));
    EXPECT_TRUE(ScreenCover::Now().VideoCoversOverlays());

    card->Pause();
    EXPECT_TRUE(ScreenCover::Now().Shows(hudCanvas)) << "the pause menu over a held card";
    EXPECT_FALSE(ScreenCover::Now().VideoCoversOverlays());

    // A television: a card playing on a screen that stands in the world covers nothing.
    card->Stop();
    SceneObject& tv = world.CreateObject("TV");
    tv.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    VideoPlayer& channel = tv.AddComponent<VideoPlayer>();
    channel.clip = &VideoClip::Card(12.0f, "Channel");
    channel.Play();
    EXPECT_TRUE(ScreenCover::Now().Showing().empty());
    EXPECT_TRUE(ScreenCover::Now().Shows(hudCanvas));
}

// Every way a player presses a button reaches it only while it shows: a touch, a key, the
// gamepad, and a script's click, which stands for a player.
TEST_F(ScreenCoverTest, AButtonHiddenUnderTheIntroCardTakesNoPress) {
    WidgetScriptHandler script;
    const struct {
        const char* way;
        std::function<void()> press;
    } ways[] = {
        {"touch",
         [this] {
             Tap({150, 100});
         }},
        {"key", [this] { Key(Key::E); }},
        {"gamepad",
         [this] {
             ui->Select(hud);
             input.PadDown(PadButton::South);
             InputFrame();
             input.PadUp(PadButton::South);
             InputFrame();
         }},
        {"script", [&script] { script.Click("Hud/Jump"); }},
    };
    for (const auto& w : ways) {
        heard.clear();
        card->Play();
        w.press();
        EXPECT_TRUE(heard.empty()) << w.way << " under the card";
        card->Stop();
        w.press();
        EXPECT_EQ(heard, std::vector<std::string>{"jump"}) << w.way << " once the card is gone";
    }
    heard.clear();
    card->Play();
    EXPECT_EQ(ui->HandlerAt({150, 100}), nullptr);
    Tap({1750, 100});
    EXPECT_EQ(heard, std::vector<std::string>{"skip"}) << "the card's own control";
    hud->GetObject().SetActive(false);
    card->Stop();
    Tap({150, 100});
    EXPECT_EQ(heard, std::vector<std::string>{"skip"}) << "an inactive button";
}

// What the advertising service shows takes the presses on it: a full-screen advertisement all
// of them, the banner those on its strip; a canvas that keeps clear of the banner moves above it.
TEST_F(ScreenCoverTest, TheAdvertisementsTakeThePressesOnThemAndTheHudMovesClearOfTheBanner) {
    Advertisement::Initialize("1", true, nullptr);
    InputFrame();
    BannerShowOptions banner;
    banner.clickCallback = [this] { heard.push_back("banner"); };
    Advertisement::LoadBanner("Banner", {});
    InputFrame();
    Advertisement::ShowBanner("Banner", banner);
    InputFrame();
    ASSERT_EQ(ads->VisibleBanner(), "Banner");
    const BannerArea strip = BannerArea::Of(BannerPosition::BottomCenter, Screen::Size());

    // A button at the bottom centre, under the banner, on a canvas that does not keep clear.
    Button& under = MakeWidget<Button>(*hud->GetObject().Parent(), "Under", {860, 0}, {200, 100});
    under.onClick.AddListener([this] { heard.push_back("under"); });
    Tap({960, 50});
    EXPECT_EQ(heard, std::vector<std::string>{"banner"});
    Tap({150, 100});  // beside the banner
    EXPECT_EQ(heard, (std::vector<std::string>{"banner", "jump"}));

    // Keeping clear, the canvas starts above the band, and its buttons with it.
    hud->GetObject().Parent()->GetComponent<Canvas>()->keepClearOfBanner = true;
    const Rect placed = under.GetRectTransform()->GetRect();
    EXPECT_FLOAT_EQ(placed.min.y, strip.max.y);
    heard.clear();
    Tap({960, strip.max.y + 50});
    EXPECT_EQ(heard, std::vector<std::string>{"under"});
    ads->HideBanner();
    InputFrame();
    EXPECT_FLOAT_EQ(under.GetRectTransform()->GetRect().min.y, 0.0f) << "no banner, no band";

    // A full-screen advertisement: every press is the advertisement's.
    AdvertClicks& listener = world.CreateObject("Listener").AddComponent<AdvertClicks>();
    listener.heard = &heard;
    Advertisement::Load("Interstitial", nullptr);
    InputFrame();
    Advertisement::Show("Interstitial", &listener);
    InputFrame();
    ASSERT_EQ(ads->FullScreen(), "Interstitial");
    heard.clear();
    Tap({150, 100});
    Tap({1750, 100});
    InputFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"advert Interstitial", "advert Interstitial"}));
}

// A mouse-button shortcut fires the game's own action (the sabre's swing) while the pointer is
// captured; a click the advertising takes, on the banner or on a full-screen advertisement,
// must not fire it as well.
TEST_F(ScreenCoverTest, AClickTheAdvertisingTakesFiresNoMouseShortcut) {
    Button& swing =
        MakeWidget<Button>(*hud->GetObject().Parent(), "Swing", {1600, 600}, {300, 200});
    swing.onClick.AddListener([this] { heard.push_back("swing"); });
    swing.GetObject().AddComponent<KeyShortcut>().key = Key::Mouse0;
    struct ResetCursor {
        ~ResetCursor() { Cursor::Reset(); }
    } resetCursor;
    Cursor::SetVisible(false);
    Advertisement::Initialize("1", true, nullptr);
    Advertisement::LoadBanner("Banner", {});
    Advertisement::Load("Interstitial", nullptr);
    InputFrame();
    BannerShowOptions banner;
    banner.clickCallback = [this] { heard.push_back("banner"); };
    Advertisement::ShowBanner("Banner", banner);
    InputFrame();
    ASSERT_EQ(ads->VisibleBanner(), "Banner");

    Tap({960, 20});  // on the banner
    EXPECT_EQ(heard, std::vector<std::string>{"banner"});
    Tap({960, 700});  // over the game
    EXPECT_EQ(heard, (std::vector<std::string>{"banner", "swing"}));

    Advertisement::Show("Interstitial", nullptr);
    InputFrame();
    ASSERT_EQ(ads->FullScreen(), "Interstitial");
    heard.clear();
    Tap({960, 700});
    Key(Key::Mouse0);
    EXPECT_TRUE(heard.empty()) << "a full-screen advertisement takes every click";
}
