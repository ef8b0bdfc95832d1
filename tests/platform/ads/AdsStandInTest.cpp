#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsStandIn.h"
#include "platform/ads/Advertisement.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace {

// Kept outside the listener so that it can still be read after a test destroys the component. The
// fixture clears it, or answers from an earlier test would show up in the next.
std::vector<std::string> heard;

// Listens the way the game's advertising components do, writing down every answer.
class AdsLog : public Component,
               public AdsInitializationListener,
               public AdsLoadListener,
               public AdsShowListener {
public:
    void OnInitializationComplete() override { heard.push_back("initialized"); }
    void OnInitializationFailed(AdsInitializationError e, const std::string& m) override {
        heard.push_back("initialize failed " + std::string(AdsName(e)) + " - " + m);
    }
    void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, AdsLoadError e, const std::string& m) override {
        heard.push_back("load failed " + p + " " + std::string(AdsName(e)) + " " + m);
    }
    void OnShowStart(const std::string& p) override { heard.push_back("start " + p); }
    void OnShowClick(const std::string& p) override { heard.push_back("click " + p); }
    void OnShowComplete(const std::string& p, AdsShowCompletion c) override {
        heard.push_back("complete " + p + " " + std::string(AdsName(c)));
        // Asks for the next load from inside the callback, so the service has to accept a new
        // request while it is still delivering an answer.
        if (reloadAfterShow) Advertisement::Load(p, this);
    }
    void OnShowFailure(const std::string& p, AdsShowError e, const std::string& m) override {
        heard.push_back("show failed " + p + " " + std::string(AdsName(e)) + " " + m);
    }
    bool reloadAfterShow = false;
};

class AdsStandInTest : public ::testing::Test {
protected:
    AdsStandInTest() {
        heard.clear();
        // The world owns the service; the fixture only keeps a pointer to script and inspect it.
        ads = &world.AddSubsystem(std::make_unique<AdsStandIn>());
        // Seconds for initialising, loading, starting a show and playing the advertisement. At 0.1
        // s a frame these are 5, 10, 5 and 50 frames, the numbers the tests below count in.
        ads->SetDelays({0.5, 1.0, 0.5, 5.0});
        listener = &world.CreateObject("Ads").AddComponent<AdsLog>();
    }
    // Frames of 0.1 s of real time.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.1);
    }
    World world;
    AdsStandIn* ads = nullptr;
    AdsLog* listener = nullptr;
};

using Heard = std::vector<std::string>;

TEST_F(AdsStandInTest, InitialisationAnswersAfterItsDelayNeverDuringTheCall) {
    Advertisement::Initialize("0000001", true, listener);
    EXPECT_TRUE(heard.empty());
    Run(4);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Advertisement::IsInitialized());
    Run(1);
    EXPECT_EQ(heard, Heard{"initialized"});
    EXPECT_TRUE(Advertisement::IsInitialized());
    EXPECT_EQ(ads->GameId(), "0000001");
    EXPECT_TRUE(ads->TestMode());
    Advertisement::Initialize("0000001", true, listener);
    Run(10);
    EXPECT_EQ(heard, Heard{"initialized"}) << "a second initialisation is ignored";
}

TEST_F(AdsStandInTest, LoadBeforeInitialisationWaitsThenShowCompletesAndReloads) {
    listener->reloadAfterShow = true;
    // Nothing is initialised yet, so this request has to be kept. Its 1 s does not start to run
    // until initialisation has finished.
    Advertisement::Load("Interstitial_Android",
                        listener);  // on creation, before the initialiser starts
    Run(1);
    Advertisement::Initialize("0000001", false, listener);
    // Five frames finish the initialisation and ten more the waiting load.
    Run(5 + 10);
    EXPECT_EQ(heard, (Heard{"initialized", "loaded Interstitial_Android"}));
    heard.clear();

    Time::SetTimeScale(0);  // the game pauses around the show; answers still come
    Advertisement::Show("Interstitial_Android", listener);
    EXPECT_EQ(ads->FullScreen(), "Interstitial_Android");
    Run(5);
    EXPECT_EQ(heard, Heard{"start Interstitial_Android"});
    // The click is heard between start and complete and does not end the show, which still plays
    // its 5 s.
    ads->ClickFullScreen();
    Run(50);
    EXPECT_EQ(heard, (Heard{"start Interstitial_Android", "click Interstitial_Android",
                            "complete Interstitial_Android Completed"}));
    EXPECT_EQ(ads->FullScreen(), "");
    // The listener's own reload was made when the show completed, so it needs its full ten frames
    // from there.
    Run(10);
    EXPECT_EQ(heard.back(), "loaded Interstitial_Android")
        << "the next one is loaded after a completed show";
    // Requests are listed in the order they were made, not answered: the early load stands before
    // the initialisation it waited for, and the last load is the listener's own.
    EXPECT_EQ(ads->Requests(),
              (std::vector<std::string>{"load Interstitial_Android", "initialize 0000001",
                                        "show Interstitial_Android", "load Interstitial_Android"}));
}

TEST_F(AdsStandInTest, ShowFailuresComeAsAnswers) {
    Advertisement::Initialize("0000001", true, listener);
    // Initialisation is still under way, so this show is refused and not kept for later as a load
    // would be. Its answer comes before "initialized".
    Advertisement::Show("Interstitial_iOS", listener);
    Run(5);
    Advertisement::Show("Interstitial_iOS", listener);
    Advertisement::Load("Other", listener);
    Run(10);
    Advertisement::Show("Other", listener);
    // The show one line up already holds the screen, so this one is refused. A single frame brings
    // that refusal but not the "start" of the first show, which needs five.
    Advertisement::Show("Other", listener);
    Run(1);
    EXPECT_EQ(
        heard,
        (Heard{"show failed Interstitial_iOS NotInitialized not initialized", "initialized",
               "show failed Interstitial_iOS NotReady placement Interstitial_iOS is not loaded",
               "loaded Other",
               "show failed Other AlreadyShowing an advertisement is already showing"}));
}

TEST_F(AdsStandInTest, ScriptedOutcomesReachTheListener) {
    // A fails while loading, B loads but fails when shown, and C plays and ends as skipped. Each
    // script is tied to its placement, so the three do not affect one another.
    ads->FailLoad("A", AdsLoadError::NoFill, "nothing to show");
    ads->FailShow("B", AdsShowError::NoConnection, "offline");
    ads->EndShowWith("C", AdsShowCompletion::Skipped);
    Advertisement::Initialize("0000001", true, listener);
    for (const char* p : {"A", "B", "C"}) Advertisement::Load(p, listener);
    Run(15);
    Advertisement::Show("B", listener);
    // Asked for right after B, yet not refused as already showing: a show scripted to fail does
    // not hold the screen. The 60 frames cover C's 0.5 s start and 5 s of playing, 55 in all.
    Advertisement::Show("C", listener);
    Run(60);
    EXPECT_EQ(heard,
              (Heard{"initialized", "load failed A NoFill nothing to show", "loaded B", "loaded C",
                     "show failed B NoConnection offline", "start C", "complete C Skipped"}));
}

TEST_F(AdsStandInTest, FailedInitialisationFailsTheWaitingLoads) {
    ads->FailInitialization(AdsInitializationError::AdBlockerDetected, "blocked");
    Advertisement::Load("Interstitial_Android", listener);
    bool bannerError = false;
    // The loaded callback may be left null. The banner request ends in its error callback with
    // "not initialized", where the listener's load gets InitializeFailed.
    Advertisement::LoadBanner(
        "Banner_Android",
        {nullptr, [&](const std::string& m) { bannerError = m == "not initialized"; }, {}});
    Advertisement::Initialize("0000001", true, listener);
    Run(6);
    EXPECT_EQ(heard,
              (Heard{"initialize failed AdBlockerDetected - blocked",
                     "load failed Interstitial_Android InitializeFailed initialization failed"}));
    EXPECT_TRUE(bannerError);
    EXPECT_FALSE(Advertisement::IsInitialized());
}

TEST_F(AdsStandInTest, BannerLoadsShowsHidesAndReportsErrors) {
    Advertisement::Initialize("0000001", true, listener);
    Advertisement::SetBannerPosition(BannerPosition::TopCenter);
    EXPECT_EQ(ads->GetBannerPosition(), BannerPosition::TopCenter);
    Heard banner;
    // Callbacks for clicked, shown and hidden, then an owner, left empty here. The load callback
    // below captures this object by reference, so it has to outlive the frames that deliver the
    // answers.
    BannerShowOptions show{[&] { banner.push_back("clicked"); },
                           [&] { banner.push_back("shown"); },
                           [&] { banner.push_back("hidden"); },
                           {}};
    Advertisement::LoadBanner("Banner_Android",
                              {[&] {
                                   banner.push_back("loaded");
                                   Advertisement::ShowBanner("Banner_Android", show);
                               },
                               [&](const std::string& m) { banner.push_back("error " + m); },
                               {}});
    // The load was asked for before initialisation had finished, so it takes 5 + 10 frames and
    // answers in the last of them.
    Run(15);
    EXPECT_EQ(banner, Heard{"loaded"});
    Run(1);  // the show asked for from the callback answers at the next update
    EXPECT_EQ(banner, (Heard{"loaded", "shown"}));
    EXPECT_EQ(ads->VisibleBanner(), "Banner_Android");
    ads->ClickBanner();
    Advertisement::HideBanner();
    Run(1);
    EXPECT_EQ(banner, (Heard{"loaded", "shown", "clicked", "hidden"}));
    EXPECT_EQ(ads->VisibleBanner(), "");

    ads->FailBannerLoad("Banner_iOS", "no fill");
    Advertisement::LoadBanner("Banner_iOS",
                              {[&] { banner.push_back("loaded iOS"); },
                               [&](const std::string& m) { banner.push_back("error " + m); },
                               {}});
    // Asked for while the load is still pending. When that load fails, the show must be dropped
    // with it.
    Advertisement::ShowBanner("Banner_iOS", show);
    Run(15);
    EXPECT_EQ(banner.back(), "error no fill");
    EXPECT_EQ(ads->VisibleBanner(), "") << "a banner that failed to load is never shown";
}

TEST_F(AdsStandInTest, ListenersAndOwnersThatAreGoneHearNothing) {
    Advertisement::Initialize("0000001", true, listener);
    Run(5);
    Advertisement::Load("Interstitial_Android", listener);
    bool called = false;
    Advertisement::LoadBanner("Banner_Android",
                              {[&] { called = true; }, nullptr, Ref<Component>(listener)});
    // Both loads are still pending here. The first is tied to the component as its listener, the
    // second through the owner reference, and destroying the object has to silence both. From this
    // line on the fixture's listener pointer must not be used.
    world.Destroy(listener->GetObject());
    Run(15);
    EXPECT_EQ(heard, Heard{"initialized"});
    EXPECT_FALSE(called);
}

TEST(Advertisement, WithoutAServiceRequestsAreDroppedWithAWarning) {
    World world;
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    Advertisement::Initialize("0000001", true, nullptr);
    world.Frame(1);
    Log::RemoveSink(sink);
    EXPECT_FALSE(Advertisement::IsInitialized());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("initialize dropped"), std::string::npos);
}

}  // namespace
