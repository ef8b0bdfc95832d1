/*
 * Checks an agent's settings and passes its commands to Navigation, which runs the crowd. State
 * shared with Navigation lives in `sim`. Most calls look Navigation up with Find and cope with
 * null, so they also work when there is no navigation; OnEnable uses Get and registers the agent.
 * Setters record a change and do not touch the crowd themselves.
 */
#include "platform/navigation/NavAgent.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/ObjectPath.h"

namespace {
// A valid speed-like value, or the previous one with a warning naming the agent.
bool Valid(const NavAgent& agent, float value, const char* what, bool positive) {
    // NaN and infinity fail whatever `positive` says; zero passes only when `positive` is false.
    if (std::isfinite(value) && (positive ? value > 0 : value >= 0)) return true;
    Log::Warning(Describe(agent) + ": " + what + " " + std::to_string(value) + " must be " +
                 (positive ? "positive" : "a number ≥ 0") + "; ignored");
    return false;
}
}  // namespace

bool NavAgent::SetDestination(glm::vec3 target) {
    Navigation* navigation = Navigation::Find();
    if (!navigation || !IsActiveAndEnabled()) {
        // The request is remembered so that Destination() reports it, though false is returned and
        // no path is started.
        sim.destination = target;
        return false;
    }
    return navigation->SetDestination(*this, target);
}

void NavAgent::ResetPath() {
    // The flags are cleared here first, so HasPath() is false even when there is no Navigation to
    // stop the agent.
    sim.hasPath = false;
    sim.arrived = false;
    if (Navigation* navigation = Navigation::Find()) navigation->Stop(*this, false);
}

bool NavAgent::Warp(glm::vec3 position) {
    Navigation* navigation = Navigation::Find();
    return navigation && IsActiveAndEnabled() && navigation->Warp(*this, position);
}

void NavAgent::SetStopped(bool stopped) {
    // Returns early so that repeating the current state does not send Navigation another stop or
    // resume.
    if (isStopped == stopped) return;
    isStopped = stopped;
    // The second argument is true on resuming and false on halting. An inactive agent just keeps
    // the new flag.
    if (Navigation* navigation = Navigation::Find(); navigation && IsActiveAndEnabled())
        navigation->Stop(*this, !stopped);
}

bool NavAgent::PathPending() const {
    Navigation* navigation = Navigation::Find();
    return navigation && navigation->PathPending(*this);
}

float NavAgent::RemainingDistance() const {
    Navigation* navigation = Navigation::Find();
    return navigation ? navigation->RemainingDistance(*this) : 0;
}

glm::vec3 NavAgent::Velocity() const {
    Navigation* navigation = Navigation::Find();
    return navigation ? navigation->Velocity(*this) : glm::vec3(0);
}

// Raises a flag in `sim` for Navigation, so several setters called in a row leave one pending
// change.
void NavAgent::ParamsChanged() {
    sim.paramsChanged = true;
}

void NavAgent::SetSpeed(float v) {
    if (!Valid(*this, v, "speed", false)) return;
    speed = v;
    ParamsChanged();
}

void NavAgent::SetAcceleration(float v) {
    if (!Valid(*this, v, "acceleration", false)) return;
    acceleration = v;
    ParamsChanged();
}

void NavAgent::SetRadius(float v) {
    if (!Valid(*this, v, "radius", true)) return;
    radius = v;
    ParamsChanged();
}

void NavAgent::SetHeight(float v) {
    if (!Valid(*this, v, "height", true)) return;
    height = v;
    ParamsChanged();
}

void NavAgent::SetAvoidance(NavAvoidance a) {
    avoidance = a;
    ParamsChanged();
}

// Must finish before AddAgent hands the agent over. Scene loading writes the fields without the
// setters, so bad values are replaced here by the header's defaults; the first four also log a
// warning. A zero radius or height is replaced too, because both must be positive.
void NavAgent::OnEnable() {
    // Values a scene set straight into the fields are checked here.
    if (!Valid(*this, speed, "speed", false)) speed = 3.5f;
    if (!Valid(*this, acceleration, "acceleration", false)) acceleration = 8;
    if (!Valid(*this, radius, "radius", true)) radius = 0.5f;
    if (!Valid(*this, height, "height", true)) height = 2;
    if (!std::isfinite(angularSpeed)) angularSpeed = 120;
    if (!std::isfinite(stoppingDistance) || stoppingDistance < 0) stoppingDistance = 0;
    if (!std::isfinite(baseOffset)) baseOffset = 0;
    Navigation::Get().AddAgent(*this);
}

void NavAgent::OnDisable() {
    if (Navigation* navigation = Navigation::Find()) navigation->RemoveAgent(*this);
}

void NavAgent::Reflect(Reflector<NavAgent>& r) {
    r.Field("speed", &NavAgent::speed, kNonNegative);
    r.Field("acceleration", &NavAgent::acceleration);
    r.Field("angularSpeed", &NavAgent::angularSpeed);
    r.Field("radius", &NavAgent::radius, kNonNegative);
    r.Field("height", &NavAgent::height, kNonNegative);
    r.Field("stoppingDistance", &NavAgent::stoppingDistance);
    r.Field("baseOffset", &NavAgent::baseOffset);
    r.Field("updateRotation", &NavAgent::updateRotation);
    // Set as a plain field, so loading a scene does not go through SetStopped or call Navigation.
    r.Field("isStopped", &NavAgent::isStopped);
    r.Field("avoidance", &NavAgent::avoidance);
    r.Method("ResetPath", &NavAgent::ResetPath);
    r.Method("SetStopped", &NavAgent::SetStopped);
}
