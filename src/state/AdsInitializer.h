#pragma once

#include <string>

#include "platform/ads/AdsListeners.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// Starts the advertising service once, when the island first runs. The game identifiers are the
// project's (assets/settings/ads.json) unless the scene gives others.
class AdsInitializer : public Component, public AdsInitializationListener {
public:
    std::string androidGameID;
    std::string iOSGameID;
    bool testMode = true;
    std::string gameID;

    static void Reflect(Reflector<AdsInitializer>& r);
    void InitializeAds();

    void OnInitializationComplete() override;
    void OnInitializationFailed(AdsInitializationError error, const std::string& message) override;

protected:
    void OnCreate() override;
    void OnStart() override;
};
