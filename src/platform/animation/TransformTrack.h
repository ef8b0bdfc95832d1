#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector.h"

// A value of a transform at a moment of a state, in seconds from the state's start.
struct Vector3Key {
    float time = 0;
    Vector3 value = Vector3Zero();
};

// Keyframed local position, rotation (Euler degrees) and scale of one object below the
// animator's (path "" is the animator's own object). A property without keys is left alone.
struct TransformTrack {
    std::string path;
    std::vector<Vector3Key> position;
    std::vector<Vector3Key> rotation;
    std::vector<Vector3Key> scale;
};

// The keys' value at `time`: straight lines between keys (so Euler angles may turn more than
// half a circle between two keys), the first and last values held beyond the ends. Keys are
// sorted by time and there is at least one.
Vector3 SampleKeys(const std::vector<Vector3Key>& keys, float time);
