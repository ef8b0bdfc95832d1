/*
 * Forwards the game's advertising calls to the current world's service. Each call looks the
 * service up afresh through Service and keeps no pointer, so it follows a change of world. Without
 * a service the request ends in a warning and its listener or callbacks are not called.
 */
#include "platform/ads/Advertisement.h"

#include "platform/ads/AdsStandIn.h"
#include "platform/core/Log.h"

namespace {
// Returns null after logging which operation was dropped, so callers only need to test the
// pointer.
AdsStandIn* Service(const char* operation) {
    AdsStandIn* s = AdsStandIn::Current();
    if (!s) Log::Warning(std::string("advertising: no service running; ") + operation + " dropped");
    return s;
}
}  // namespace

void Advertisement::Initialize(const std::string& gameId, bool testMode,
                               AdsInitializationListener* listener) {
    if (AdsStandIn* s = Service("initialize")) s->Initialize(gameId, testMode, listener);
}

// Asks for the service directly, because a mere question should not log a warning; no service
// counts as not initialised.
bool Advertisement::IsInitialized() {
    AdsStandIn* s = AdsStandIn::Current();
    return s && s->IsInitialized();
}

void Advertisement::SetBannerPosition(BannerPosition position) {
    if (AdsStandIn* s = Service("banner position")) s->SetBannerPosition(position);
}

void Advertisement::LoadBanner(const std::string& placementId, const BannerLoadOptions& options) {
    if (AdsStandIn* s = Service("banner load")) s->LoadBanner(placementId, options);
}

void Advertisement::ShowBanner(const std::string& placementId, const BannerShowOptions& options) {
    if (AdsStandIn* s = Service("banner show")) s->ShowBanner(placementId, options);
}

void Advertisement::HideBanner() {
    if (AdsStandIn* s = Service("banner hide")) s->HideBanner();
}

void Advertisement::Load(const std::string& placementId, AdsLoadListener* listener) {
    if (AdsStandIn* s = Service("load")) s->Load(placementId, listener);
}

void Advertisement::Show(const std::string& placementId, AdsShowListener* listener) {
    if (AdsStandIn* s = Service("show")) s->Show(placementId, listener);
}
