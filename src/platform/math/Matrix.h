#pragma once

#include "platform/math/Vector.h"

// The matrix that scales, then rotates, then translates: a local-to-parent matrix.
inline Matrix4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(translation, 1.0f);
    return m;
}
