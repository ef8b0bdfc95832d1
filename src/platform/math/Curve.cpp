#include "platform/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool EarlierThan(const Curve::Key& a, const Curve::Key& b) {
    return a.time < b.time;
}

}  // namespace

Curve::Curve(std::vector<Key> keys) : keys(std::move(keys)) {
    std::stable_sort(this->keys.begin(), this->keys.end(), EarlierThan);
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    return Curve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
    return Curve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

void Curve::AddKey(const Key& key) {
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key, EarlierThan), key);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Written so that a NaN time also lands on the first value.
    if (!(time >= keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // The first key later than time ends the segment; the one before it starts it, so the
    // segment has a positive length.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    float length = b.time - a.time;
    float u = (time - a.time) / length;
    float u2 = u * u;
    float u3 = u2 * u;
    float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    float h10 = u3 - 2.0f * u2 + u;
    float h01 = -2.0f * u3 + 3.0f * u2;
    float h11 = u3 - u2;
    return h00 * a.value + h10 * length * a.outTangent + h01 * b.value + h11 * length * b.inTangent;
}
