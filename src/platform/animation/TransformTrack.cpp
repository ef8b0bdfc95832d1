/*
 * Samples keyframes by finding the two keys around a time and blending them linearly.
 */
#include "platform/animation/TransformTrack.h"

#include <algorithm>

Vector3 SampleKeys(const std::vector<Vector3Key>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than the time, so at duplicate times the last duplicate
    // wins.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Vector3Key& k) { return t < k.time; });
    const Vector3Key& b = *after;
    const Vector3Key& a = *(after - 1);
    const float span = b.time - a.time;
    const float f = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}
