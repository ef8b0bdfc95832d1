/*
 * Simulates an advertising service with a queue of timed answers. An operation notes its request,
 * then hands its outcome to After, and Update runs what has fallen due as real time adds up. Loads
 * pass through WhenReady first, so until initialisation is answered they wait in a list of their
 * own. A placement must be loaded before it can show. Listeners are kept as raw pointers beside a
 * life token, which is checked just before a call.
 */
#include "platform/ads/AdsStandIn.h"

#include <algorithm>

#include "platform/ads/AdsSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/CachedSubsystem.h"
#include "platform/scene/World.h"

namespace {

// Whether a listener may still be called: it was given and has not been destroyed.
template <class L>
bool Alive(L* listener, const std::weak_ptr<const void>& token) {
    // The pointer alone cannot tell that its listener was destroyed, so the token decides. A null
    // listener has an empty token, which also counts as expired.
    return listener && !token.expired();
}

// Has to be called while the request is being made; at delivery the listener may be gone, and
// asking it for its token would read a dead object.
std::weak_ptr<const void> TokenOf(const AdsListener* listener) {
    return listener ? listener->LifeToken() : std::weak_ptr<const void>();
}

// Calls a banner callback unless its owner was given and is gone.
void CallBanner(const std::function<void()>& f, bool hadOwner, const Ref<Component>& owner) {
    if (f && (!hadOwner || owner)) f();
}

}  // namespace

AdsStandIn::AdsStandIn() {
    const AdsSettings& s = AdsSettings::Get();
    delays = {s.initializeSeconds, s.loadSeconds, s.showSeconds, s.adSeconds};
}

AdsStandIn::~AdsStandIn() {
    CachedSubsystem<AdsStandIn>::Forget(this);
}

AdsStandIn* AdsStandIn::Current() {
    // Asked for whenever a widget's rectangle is worked out on a canvas that keeps clear of the
    // banner, so it is not looked up among the subsystems each time.
    return CachedSubsystem<AdsStandIn>::Find();
}

// A delay of 0 or less is due at the current time, so it runs in a coming Update and not inside
// the call that asked for it.
void AdsStandIn::After(double seconds, std::function<void()> run) {
    pending.push_back({now + std::max(0.0, seconds), nextOrder++, std::move(run)});
}

void AdsStandIn::Update(double) {
    // Answers follow real time: the game may be paused while an advertisement shows.
    now += World::Current().GetClock().unscaledDeltaTime;
    // Due answers are moved out before any of them runs, because an answer may call After, and a
    // growing pending list would invalidate the iterator.
    std::vector<Delivery> due;
    for (auto it = pending.begin(); it != pending.end();) {
        // The sum of frame times carries rounding errors; without the small tolerance an answer
        // could miss its frame and come one Update late.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // std::sort is not stable, so the order number settles ties. After one long frame, an answer
    // due at 1.0 runs before one due at 1.5, even if it was asked for later.
    std::sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    // What these answers ask for in turn comes at the next Update at the earliest.
    for (Delivery& d : due) d.run();
}

// Once the outcome is known, the chosen function runs inside this call, so both functions must
// themselves use After to put off their answers.
void AdsStandIn::WhenReady(std::function<void()> work, std::function<void()> failed) {
    if (state == State::Ready)
        work();
    else if (state == State::Failed)
        failed();
    else
        waitingForInit.emplace_back(std::move(work), std::move(failed));
}

// ---------------------------------------------------------------- initialisation

void AdsStandIn::Initialize(const std::string& id, bool test, AdsInitializationListener* listener) {
    requests.push_back("initialize " + id + (test ? " test" : ""));
    if (state != State::Uninitialized) {
        Log::Warning("advertising: initialise called again; ignored");
        return;
    }
    // Changed now rather than at delivery, so a second call is refused even while the first awaits
    // its answer.
    state = State::Initializing;
    gameId = id;
    testMode = test;
    // Copied here, so a failure scripted after this call does not change its outcome. A scripted
    // failure also takes precedence over the check for an empty identifier.
    std::optional<Failure> failure = initFailure;
    if (!failure && id.empty())
        failure = Failure{static_cast<int>(AdsInitializationError::InvalidArgument),
                          "empty game identifier"};
    After(delays.initialize, [this, listener, token = TokenOf(listener), failure] {
        // Set before anyone is told, so a listener that asks for a load from its callback goes
        // straight ahead instead of joining the waiting list.
        state = failure ? State::Failed : State::Ready;
        if (Alive(listener, token)) {
            if (failure)
                listener->OnInitializationFailed(
                    static_cast<AdsInitializationError>(failure->error), failure->message);
            else
                listener->OnInitializationComplete();
        }
        // The load delay of waiting requests starts here: with the default delays, a load asked
        // for right after Initialize is answered about 0.5 + 1.0 = 1.5 seconds later.
        auto waiting = std::move(waitingForInit);
        waitingForInit.clear();
        for (auto& [work, failed] : waiting) (failure ? failed : work)();
    });
}

// ---------------------------------------------------------------- banner

void AdsStandIn::SetBannerPosition(BannerPosition position) {
    requests.push_back("banner position " + std::string(AdsName(position)));
    bannerPosition = position;
}

void AdsStandIn::LoadBanner(const std::string& placementId, const BannerLoadOptions& options) {
    requests.push_back("load banner " + placementId);
    // Noted now because an owner that is gone by delivery looks the same as one that was never
    // given.
    const bool hadOwner = static_cast<bool>(options.owner);
    auto work = [this, placementId, options, hadOwner] {
        After(delays.load, [this, placementId, options, hadOwner] {
            // With the owner gone the whole load is dropped, so the banner does not count as
            // loaded either.
            if (hadOwner && !options.owner) return;
            if (auto it = bannerFailures.find(placementId); it != bannerFailures.end()) {
                if (options.errorCallback) options.errorCallback(it->second);
                return;
            }
            loadedBanners.insert(placementId);
            if (options.loadCallback) options.loadCallback();
        });
    };
    auto failed = [this, options, hadOwner] {
        After(0, [options, hadOwner] {
            if (options.errorCallback && (!hadOwner || options.owner))
                options.errorCallback("not initialized");
        });
    };
    WhenReady(work, failed);
}

void AdsStandIn::ShowBanner(const std::string& placementId, const BannerShowOptions& options) {
    requests.push_back("show banner " + placementId);
    const bool hadOwner = static_cast<bool>(options.owner);
    After(0, [this, placementId, options, hadOwner] {
        // Showing a banner that has not loaded shows nothing.
        if (!loadedBanners.contains(placementId)) return;
        visibleBanner = placementId;
        bannerCallbacks = options;
        // Kept beside the callbacks, since hiding and clicking must later make the same owner
        // check.
        bannerHadOwner = hadOwner;
        CallBanner(options.showCallback, hadOwner, options.owner);
    });
}

void AdsStandIn::HideBanner() {
    requests.push_back("hide banner");
    After(0, [this] {
        // Tested at delivery, not at the call: a show and a hide asked for in the same frame run
        // in that order in one Update, so the hide finds the banner.
        if (visibleBanner.empty()) return;
        visibleBanner.clear();
        CallBanner(bannerCallbacks.hideCallback, bannerHadOwner, bannerCallbacks.owner);
    });
}

void AdsStandIn::ClickBanner() {
    if (visibleBanner.empty()) return;
    // Copies the callbacks at the tap, so a banner shown before the delivery does not receive this
    // click.
    After(0, [options = bannerCallbacks, hadOwner = bannerHadOwner] {
        CallBanner(options.clickCallback, hadOwner, options.owner);
    });
}

// ---------------------------------------------------------------- full-screen advertisements

void AdsStandIn::Load(const std::string& placementId, AdsLoadListener* listener) {
    requests.push_back("load " + placementId);
    auto token = TokenOf(listener);
    auto work = [this, placementId, listener, token] {
        After(delays.load, [this, placementId, listener, token] {
            // Looked up at delivery, so a failure scripted while the load is under way still
            // applies.
            if (auto it = loadFailures.find(placementId); it != loadFailures.end()) {
                if (Alive(listener, token))
                    listener->OnAdFailedToLoad(placementId,
                                               static_cast<AdsLoadError>(it->second.error),
                                               it->second.message);
                return;
            }
            // Unlike a banner load, this counts even when the listener is gone, so another
            // listener can show the placement.
            loaded.insert(placementId);
            if (Alive(listener, token)) listener->OnAdLoaded(placementId);
        });
    };
    auto failed = [this, placementId, listener, token] {
        After(0, [placementId, listener, token] {
            if (Alive(listener, token))
                listener->OnAdFailedToLoad(placementId, AdsLoadError::InitializeFailed,
                                           "initialization failed");
        });
    };
    WhenReady(work, failed);
}

void AdsStandIn::Show(const std::string& placementId, AdsShowListener* listener) {
    requests.push_back("show " + placementId);
    auto token = TokenOf(listener);
    auto fail = [&](AdsShowError error, const std::string& message) {
        // Captures copies, because the delivery outlives this call and its parameters.
        After(0, [placementId, listener, token, error, message] {
            if (Alive(listener, token)) listener->OnShowFailure(placementId, error, message);
        });
    };
    // The first reason that applies is reported. A scripted failure is tested before the loaded
    // check, so it needs no earlier load, and it leaves a loaded placement loaded.
    if (state != State::Ready) return fail(AdsShowError::NotInitialized, "not initialized");
    if (!fullScreen.empty())
        return fail(AdsShowError::AlreadyShowing, "an advertisement is already showing");
    if (auto it = showFailures.find(placementId); it != showFailures.end())
        return fail(static_cast<AdsShowError>(it->second.error), it->second.message);
    if (!loaded.contains(placementId))
        return fail(AdsShowError::NotReady, "placement " + placementId + " is not loaded");

    // A show uses up its load; the same placement must be loaded again before the next one.
    loaded.erase(placementId);
    // Taken at once, before OnShowStart, so other shows are refused until the advertisement ends,
    // by default 0.5 + 5.0 = 5.5 seconds from now.
    fullScreen = placementId;
    fullScreenClick = [placementId, listener, token] {
        if (Alive(listener, token)) listener->OnShowClick(placementId);
    };
    // Fixed at the time of the show. Checking with contains first keeps operator[] from adding an
    // entry.
    const auto completion =
        completions.contains(placementId) ? completions[placementId] : AdsShowCompletion::Completed;
    After(delays.show, [placementId, listener, token] {
        if (Alive(listener, token)) listener->OnShowStart(placementId);
    });
    After(delays.show + delays.ad, [this, placementId, listener, token, completion] {
        // Cleared before the listener is told, so it can show another placement from
        // OnShowComplete.
        fullScreen.clear();
        fullScreenClick = nullptr;
        if (Alive(listener, token)) listener->OnShowComplete(placementId, completion);
    });
}

void AdsStandIn::ClickFullScreen() {
    // Empty when no show is under way, so such a tap does nothing.
    if (fullScreenClick) After(0, fullScreenClick);
}

// ---------------------------------------------------------------- scripted outcomes

void AdsStandIn::FailInitialization(AdsInitializationError error, std::string message) {
    initFailure = Failure{static_cast<int>(error), std::move(message)};
}

void AdsStandIn::FailBannerLoad(const std::string& placementId, std::string message) {
    bannerFailures[placementId] = std::move(message);
}

void AdsStandIn::FailLoad(const std::string& placementId, AdsLoadError error, std::string message) {
    // Nothing removes the entry, so every later load of this placement fails too; the same holds
    // for banner loads and shows.
    loadFailures[placementId] = Failure{static_cast<int>(error), std::move(message)};
}

void AdsStandIn::FailShow(const std::string& placementId, AdsShowError error, std::string message) {
    showFailures[placementId] = Failure{static_cast<int>(error), std::move(message)};
}

void AdsStandIn::EndShowWith(const std::string& placementId, AdsShowCompletion completion) {
    completions[placementId] = completion;
}
