#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdsTypes.h"

// The base of the advertising listeners. The service answers later, from its Update; by then
// the listener (usually a component) may be gone. Each listener holds a token that dies with
// it, and the service calls only listeners whose token is still alive.
class AdsListener {
public:
    std::weak_ptr<const void> LifeToken() const { return life; }

protected:
    AdsListener() = default;
    AdsListener(const AdsListener&) {}
    // Each listener keeps its own token, so assigning copies nothing (itself included).
    AdsListener& operator=(const AdsListener&) {  // NOLINT(bugprone-unhandled-self-assignment)
        return *this;
    }
    ~AdsListener() = default;

private:
    std::shared_ptr<const void> life = std::make_shared<int>(0);
};

class AdsInitializationListener : public AdsListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error,
                                        const std::string& message) = 0;

protected:
    ~AdsInitializationListener() = default;
};

class AdsLoadListener : public AdsListener {
public:
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdsLoadError error,
                                  const std::string& message) = 0;

protected:
    ~AdsLoadListener() = default;
};

class AdsShowListener : public AdsListener {
public:
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, AdsShowCompletion completion) = 0;
    virtual void OnShowFailure(const std::string& placementId, AdsShowError error,
                               const std::string& message) = 0;

protected:
    ~AdsShowListener() = default;
};
