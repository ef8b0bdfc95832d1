#include <algorithm>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/AdsStandIn.h"
#include "platform/services/Application.h"
#include "state/AdsActivator.h"

// The island's advertising: the service started with the project's identifier, the banner and
// the one-time full-screen advertisement of the volume the scene places.
class Ads : public FlowTest {
protected:
    // The platform override is global and would otherwise carry into later tests.
    void TearDown() override {
        Application::SetPlatformForTesting(std::nullopt);
        FlowTest::TearDown();
    }
    AdsStandIn& Service() { return *world.GetSubsystem<AdsStandIn>(); }
    // Matches whole entries, so "load X" does not also count "load banner X".
    int Count(const std::string& request) {
        const auto& r = Service().Requests();
        return static_cast<int>(std::count(r.begin(), r.end(), request));
    }
    // Places the player directly, then runs six frames so the physics can notice the volume being
    // entered or left.
    void Walk(glm::vec3 to) {
        Obj("Player").GetTransform().SetPosition(to);
        Run(0.1);
    }
};

TEST_F(Ads, TheBannerComesAfterFiveSecondsUnderThePlatformsPlacement) {
    struct Case {
        RuntimePlatform platform;
        const char* banner;
        const char* interstitial;
    };
    for (const Case& c :
         {Case{RuntimePlatform::IPhone, "Banner_iOS", "Interstitial_iOS"},
          Case{RuntimePlatform::Android, "Banner_Android", "Interstitial_Android"},
          Case{RuntimePlatform::Desktop, "Banner_Android", "Interstitial_Android"}}) {
        // The service lives on across island loads; each visit asks again.
        const std::string banner = std::string("load banner ") + c.banner;
        const std::string interstitial = std::string("load ") + c.interstitial;
        // Android and Desktop share placements, so the third case starts with the second's
        // requests already counted; only the growth is checked.
        const int banners = Count(banner);
        const int interstitials = Count(interstitial);
        // Set before the load, since the interstitial is requested by the first frame.
        Application::SetPlatformForTesting(c.platform);
        Load("Island");
        Frame();
        EXPECT_EQ(Count(interstitial), interstitials + 1);
        // With the frame above this makes about 4.92 s, just short of five; the next two seconds
        // cross it.
        Run(4.9);
        EXPECT_EQ(Count(banner), banners);
        Run(2);
        EXPECT_EQ(Count(banner), banners + 1);
        EXPECT_EQ(Service().VisibleBanner(), c.banner);
        EXPECT_EQ(Service().GetBannerPosition(), BannerPosition::BottomCenter);
        // Otherwise the Android banner could still be showing and satisfy the Desktop case, which
        // expects the same name.
        Service().HideBanner();
        Frame();
    }
    // The service is started once, with the project's Android identifier, whatever the platform.
    EXPECT_EQ(Count("initialize " + AdsSettings::Get().androidGameId + " test"), 1);
    EXPECT_TRUE(Logged("Ads initialization complete."));
    EXPECT_TRUE(Logged("Banner loaded"));
}

TEST_F(Ads, AFailedBannerLeavesNoBannerForTheVisit) {
    world.GetSubsystem<AdsStandIn>()->FailBannerLoad("Banner_Android", "no fill");
    Load("Island");
    // Far beyond the five-second delay, so a single load request shows that the failure is not
    // retried.
    Run(20);
    EXPECT_EQ(Service().VisibleBanner(), "");
    EXPECT_EQ(Count("load banner Banner_Android"), 1);
    EXPECT_TRUE(Logged("Banner Error: no fill"));
    EXPECT_FALSE(Logged("Banner loaded"));
}

TEST_F(Ads, AFailedStartIsLoggedWithItsKindAndMessage) {
    world.GetSubsystem<AdsStandIn>()->FailInitialization(AdsInitializationError::InternalError,
                                                         "no network");
    Load("Island");
    Run(1);
    EXPECT_TRUE(Logged("InternalError - no network"));
}

TEST_F(Ads, TheVolumeShowsOneAdvertisementAVisitWhileTheGameRunsOn) {
    Load("Island");
    Run(2);                                                  // started and loaded
    Get<AdsActivator>("AdsVolume").Entered(Obj("Terrain"));  // not the player
    EXPECT_EQ(Count("show Interstitial_Android"), 0);

    Walk({100, 22, 47});
    EXPECT_EQ(Count("show Interstitial_Android"), 1);
    EXPECT_TRUE(Logged("Showing Ad: Interstitial_Android"));
    // The advertisement must not pause the game: time keeps its normal scale and no pause panel
    // opens.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(world.Find("Canvas/PausePanel"));
    Run(1);
    EXPECT_EQ(Service().FullScreen(), "Interstitial_Android");
    Run(6);  // shown to its end: the next one is loaded
    EXPECT_EQ(Service().FullScreen(), "");
    EXPECT_EQ(Count("load Interstitial_Android"), 2);

    // Out of the volume and in again within the same visit; the count stays at one.
    Walk({94, 22, 40});
    Walk({100, 22, 47});
    EXPECT_EQ(Count("show Interstitial_Android"), 1);

    // A reload starts a new visit, which allows one more advertisement. The service kept its list,
    // so the total becomes 2.
    world.Scenes().ReloadActiveScene();
    Run(2);
    Walk({100, 22, 47});
    EXPECT_EQ(Count("show Interstitial_Android"), 2);
}
