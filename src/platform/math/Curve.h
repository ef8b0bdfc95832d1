#pragma once

#include <vector>

// A keyframed curve of one float over time. Between two keys the value follows the cubic Hermite
// spline through both values, leaving the first key along its outTangent and arriving at the
// second along its inTangent (tangents are slopes, value per unit of time). Before the first key
// and after the last the curve holds their values. An empty curve is 0 everywhere.
class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;

        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    // Keys in any order; they are sorted by time, keys with equal times keeping their order.
    explicit Curve(std::vector<Key> keys);

    // value from timeStart to timeEnd (and so everywhere).
    static Curve Constant(float timeStart, float timeEnd, float value);
    // A straight ramp from (timeStart, valueStart) to (timeEnd, valueEnd), held beyond the ends.
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Inserts key after any keys at the same time.
    void AddKey(const Key& key);
    const std::vector<Key>& Keys() const { return keys; }

    // Where two keys share a time the curve steps there, to the later key. An infinite tangent
    // on either side of a segment holds the segment's first value up to the next key.
    float Evaluate(float time) const;

private:
    std::vector<Key> keys;
};
