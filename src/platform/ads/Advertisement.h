#pragma once

#include <string>

#include "platform/ads/AdsListeners.h"
#include "platform/ads/AdsTypes.h"
#include "platform/ads/BannerOptions.h"

// The advertising service as the game calls it. Every answer arrives later, on the main thread,
// through the listener or callbacks given; nothing is answered during the call itself. The
// service is the world's AdsStandIn; without one, requests are dropped with a warning.
class Advertisement {
public:
    static void Initialize(const std::string& gameId, bool testMode,
                           AdsInitializationListener* listener);
    static bool IsInitialized();

    static void SetBannerPosition(BannerPosition position);
    static void LoadBanner(const std::string& placementId, const BannerLoadOptions& options);
    static void ShowBanner(const std::string& placementId, const BannerShowOptions& options);
    static void HideBanner();

    // A full-screen (interstitial) advertisement.
    static void Load(const std::string& placementId, AdsLoadListener* listener);
    static void Show(const std::string& placementId, AdsShowListener* listener);
};
