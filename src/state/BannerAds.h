#pragma once

#include <string>

#include "platform/ads/AdsTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/time/Routine.h"

// The banner: loaded five seconds of game time after the island starts and shown once loaded.
// A failed load is logged and not tried again.
class BannerAds : public Component {
public:
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    std::string androidID = "Banner_Android";
    std::string iOSID = "Banner_iOS";
    std::string adId;

    static void Reflect(Reflector<BannerAds>& r);
    void LoadBanner();
    void ShowBannerAd();
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Routine LoadAdBanner();
};
