/*
 * Runs the banner as a chain: start sets the position and begins a wait, the wait leads to a load,
 * and the load's callback shows the banner.
 */
#include "state/BannerAds.h"

#include "platform/ads/Advertisement.h"
#include "platform/core/Log.h"
#include "platform/scene/Reflector.h"
#include "platform/services/Application.h"

void BannerAds::Reflect(Reflector<BannerAds>& r) {
    r.Field("bannerPosition", &BannerAds::bannerPosition)
        .Field("androidID", &BannerAds::androidID)
        .Field("iOSID", &BannerAds::iOSID)
        .Method("LoadBanner", &BannerAds::LoadBanner)
        .Method("ShowBannerAd", &BannerAds::ShowBannerAd);
}

void BannerAds::OnCreate() {
    // Only an iPhone gets the iOS placement; every other platform uses the Android one. Loading
    // and showing both read adId, so it must be chosen first.
    adId = Application::Platform() == RuntimePlatform::IPhone ? iOSID : androidID;
}

void BannerAds::OnStart() {
    Advertisement::SetBannerPosition(bannerPosition);
    StartRoutine(LoadAdBanner());
}

Routine BannerAds::LoadAdBanner() {
    co_await Wait(5);
    LoadBanner();
}

void BannerAds::LoadBanner() {
    BannerLoadOptions options;
    // Both callbacks hold a bare pointer to this component, so they must not run after it is gone.
    options.loadCallback = [this] { OnBannerLoaded(); };
    options.errorCallback = [this](const std::string& message) { OnBannerError(message); };
    options.owner = this;
    Advertisement::LoadBanner(adId, options);
}

void BannerAds::OnBannerLoaded() {
    Log::Info("Banner loaded");
    ShowBannerAd();
}

void BannerAds::OnBannerError(const std::string& message) {
    Log::Info("Banner Error: " + message);
}

void BannerAds::ShowBannerAd() {
    BannerShowOptions options;
    options.owner = this;
    Advertisement::ShowBanner(adId, options);
}
