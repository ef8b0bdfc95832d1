/*
 * Declares a component that is its own listener for both loading and showing, so the service
 * reports back to the object that made the request.
 */
#pragma once

#include <string>

#include "platform/ads/AdsListeners.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// The full-screen advertisement: one is loaded on creation, and the next after each one shown to
// its end.
class InterstitialAds : public Component, public AdsLoadListener, public AdsShowListener {
public:
    // The placements for each platform are reflected, so a scene can replace these defaults.
    std::string androidAdID = "Interstitial_Android";
    std::string iOSAdID = "Interstitial_iOS";
    // Chosen from the two above in OnCreate and empty until then, so LoadAd and ShowAd need it to
    // have run.
    std::string adID;

    static void Reflect(Reflector<InterstitialAds>& r);
    void LoadAd();
    void ShowAd();

    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, AdsLoadError error,
                          const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, AdsShowCompletion completion) override;
    void OnShowFailure(const std::string& placementId, AdsShowError error,
                       const std::string& message) override;

protected:
    void OnCreate() override;
};
