#include "platform/math/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr float kMinSmoothTime = 0.0001f;

// The spring's decay e^(−ωΔt), approximated by the polynomial of Game Programming Gems 4: close
// to the exponential for the short steps of a frame, and never negative for long ones.
float SpringDecay(float omega, float deltaTime) {
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

double RoundHalfToEven(double value) {
    double lower = std::floor(value);
    double fraction = value - lower;
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

int RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    double rounded = RoundHalfToEven(value);
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rounded);
}

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float wrapped = std::fmod(t, length);
    if (wrapped < 0.0f) wrapped += length;
    // Adding length to a tiny negative remainder can round up to length itself; adding zero
    // turns −0 into 0 so that printed values never read "-0".
    return wrapped >= length ? 0.0f : wrapped + 0.0f;
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

bool Approximately(float a, float b) {
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    return std::fabs(b - a) <= tolerance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega, deltaTime);

    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // A long step, or a velocity already heading for the target, can carry the value past it,
    // which a critically damped spring never does: stop on the target instead.
    if ((originalTarget - current) * (output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega, deltaTime);

    Vector3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    float changeLength = glm::length(change);
    if (changeLength > maxChange) change *= maxChange / changeLength;
    target = current - change;

    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Vector3Zero();
    }
    return output;
}
