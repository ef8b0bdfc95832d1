/*
 * Settles the game identifiers on creation, hands the Android one to the advertising service on
 * start, and logs how the service answered.
 */
#include "state/AdsInitializer.h"

#include "platform/ads/AdsSettings.h"
#include "platform/ads/Advertisement.h"
#include "platform/core/Log.h"
#include "platform/scene/Reflector.h"

void AdsInitializer::Reflect(Reflector<AdsInitializer>& r) {
    r.Field("androidGameID", &AdsInitializer::androidGameID)
        .Field("iOSGameID", &AdsInitializer::iOSGameID)
        .Field("testMode", &AdsInitializer::testMode)
        .Field("gameID", &AdsInitializer::gameID)
        .Method("InitializeAds", &AdsInitializer::InitializeAds);
}

void AdsInitializer::OnCreate() {
    const AdsSettings& settings = AdsSettings::Get();
    // Only an empty field is filled, so an identifier set in the scene wins; this comes before
    // OnStart, which passes it on.
    if (androidGameID.empty()) androidGameID = settings.androidGameId;
    if (iOSGameID.empty()) iOSGameID = settings.iosGameId;
}

void AdsInitializer::OnStart() {
    InitializeAds();
}

// Passes itself as the listener, so the result arrives in one of the two callbacks below.
void AdsInitializer::InitializeAds() {
    // A reloaded island finds the service running already.
    if (Advertisement::IsInitialized()) return;
    // The service account answers to the Android identifier on every platform.
    Advertisement::Initialize(androidGameID, testMode, this);
}

void AdsInitializer::OnInitializationComplete() {
    Log::Info("Ads initialization complete.");
}

// A failure is only logged; another attempt takes a new call of InitializeAds.
void AdsInitializer::OnInitializationFailed(AdsInitializationError error,
                                            const std::string& message) {
    Log::Info("Ads initialization failed: " + std::string(AdsName(error)) + " - " + message);
}
