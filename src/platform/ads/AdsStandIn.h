#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdsListeners.h"
#include "platform/ads/AdsTypes.h"
#include "platform/ads/BannerOptions.h"
#include "platform/scene/Subsystem.h"

// A local advertising service that shows nothing but answers like the real one: every answer
// comes later, from Update on the main thread, after the delays of the settings file (real
// time, so a paused game still gets them). Outcomes succeed unless a test scripts otherwise.
// Loads asked for before initialisation has completed wait for it, and fail if it fails.
class AdsStandIn : public Subsystem {
public:
    struct Delays {
        double initialize = 0.5;
        double load = 1.0;
        double show = 0.5;
        double ad = 5.0;
    };

    // Delays from AdsSettings.
    AdsStandIn();
    ~AdsStandIn() override;
    AdsStandIn(const AdsStandIn&) = delete;
    AdsStandIn& operator=(const AdsStandIn&) = delete;

    // The current world's stand-in, or null.
    static AdsStandIn* Current();

    // The service's operations (the game reaches them through Advertisement).
    void Initialize(const std::string& gameId, bool testMode, AdsInitializationListener* listener);
    void SetBannerPosition(BannerPosition position);
    void LoadBanner(const std::string& placementId, const BannerLoadOptions& options);
    void ShowBanner(const std::string& placementId, const BannerShowOptions& options);
    void HideBanner();
    void Load(const std::string& placementId, AdsLoadListener* listener);
    void Show(const std::string& placementId, AdsShowListener* listener);

    void Update(double deltaTime) override;

    // Scripted outcomes, for tests.
    void SetDelays(Delays d) { delays = d; }
    void FailInitialization(AdsInitializationError error, std::string message);
    void FailBannerLoad(const std::string& placementId, std::string message);
    void FailLoad(const std::string& placementId, AdsLoadError error, std::string message);
    void FailShow(const std::string& placementId, AdsShowError error, std::string message);
    void EndShowWith(const std::string& placementId, AdsShowCompletion completion);
    // The player taps the banner, or the full-screen advertisement on show.
    void ClickBanner();
    void ClickFullScreen();

    // What a player would see, and every request made, in order ("load Interstitial_Android").
    bool IsInitialized() const { return state == State::Ready; }
    const std::string& GameId() const { return gameId; }
    bool TestMode() const { return testMode; }
    BannerPosition GetBannerPosition() const { return bannerPosition; }
    // The placement of the banner on screen, or "" when none shows.
    const std::string& VisibleBanner() const { return visibleBanner; }
    // The placement of the full-screen advertisement on screen, or "".
    const std::string& FullScreen() const { return fullScreen; }
    const std::vector<std::string>& Requests() const { return requests; }

private:
    enum class State { Uninitialized, Initializing, Ready, Failed };
    struct Failure {
        int error = 0;
        std::string message;
    };
    struct Delivery {
        double due;
        uint64_t order;
        std::function<void()> run;
    };

    void After(double seconds, std::function<void()> run);
    // Runs `work` once initialisation has completed, or `failed` if it has failed.
    void WhenReady(std::function<void()> work, std::function<void()> failed);

    Delays delays;
    State state = State::Uninitialized;
    std::string gameId;
    bool testMode = false;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    std::string visibleBanner;
    BannerShowOptions bannerCallbacks;
    bool bannerHadOwner = false;
    std::string fullScreen;
    std::function<void()> fullScreenClick;
    std::set<std::string> loadedBanners;
    std::set<std::string> loaded;
    std::vector<std::pair<std::function<void()>, std::function<void()>>> waitingForInit;

    std::optional<Failure> initFailure;
    std::map<std::string, std::string> bannerFailures;
    std::map<std::string, Failure> loadFailures;
    std::map<std::string, Failure> showFailures;
    std::map<std::string, AdsShowCompletion> completions;

    double now = 0;
    uint64_t nextOrder = 0;
    std::vector<Delivery> pending;
    std::vector<std::string> requests;
};
