/*
 * Keeps a full-screen advertisement requested ahead of need: creation loads the first, ShowAd
 * shows it, and a completed show loads the next.
 */
#include "state/InterstitialAds.h"

#include "platform/ads/Advertisement.h"
#include "platform/core/Log.h"
#include "platform/scene/Reflector.h"
#include "platform/services/Application.h"

void InterstitialAds::Reflect(Reflector<InterstitialAds>& r) {
    r.Field("androidAdID", &InterstitialAds::androidAdID)
        .Field("iOSAdID", &InterstitialAds::iOSAdID)
        .Method("LoadAd", &InterstitialAds::LoadAd)
        .Method("ShowAd", &InterstitialAds::ShowAd);
}

void InterstitialAds::OnCreate() {
    // The placement is picked before LoadAd, which sends adID to the service; any platform but the
    // iPhone gets the Android one.
    adID = Application::Platform() == RuntimePlatform::IPhone ? iOSAdID : androidAdID;
    LoadAd();
}

void InterstitialAds::LoadAd() {
    Log::Info("Loading Ad: " + adID);
    Advertisement::Load(adID, this);
}

// Only makes the request; what becomes of it comes back through the OnShow callbacks.
void InterstitialAds::ShowAd() {
    Log::Info("Showing Ad: " + adID);
    Advertisement::Show(adID, this);
}

// Nothing in the game waits on an advertisement: only a finished one matters, for the next.
void InterstitialAds::OnAdLoaded(const std::string&) {}
void InterstitialAds::OnAdFailedToLoad(const std::string&, AdsLoadError, const std::string&) {}
void InterstitialAds::OnShowStart(const std::string&) {}
void InterstitialAds::OnShowClick(const std::string&) {}
void InterstitialAds::OnShowFailure(const std::string&, AdsShowError, const std::string&) {}

// The completion value is ignored, so the next load follows however the show was completed.
void InterstitialAds::OnShowComplete(const std::string&, AdsShowCompletion) {
    LoadAd();
}
