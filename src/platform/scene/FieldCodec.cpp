/*
 * Holds the shared number checks of the field codecs, which report through LoadContext. The code
 * after a Fail relies on it not returning.
 */
#include "platform/scene/FieldCodec.h"

#include <cstdio>

#include "platform/math/Quaternions.h"

float ReadSceneFloat(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    const double v = j.get<double>();
    // The negated comparison also refuses NaN, for which every comparison is false. Exactly 1e9
    // still passes.
    if (!(std::abs(v) <= kMaxSceneNumber)) ctx.Fail("number out of range");
    return static_cast<float>(v);
}

void FailLimits(FieldLimits limits, LoadContext& ctx) {
    auto shown = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    // A maximum at the scene-wide bound is no limit of the field's own, so kNonNegative reads
    // "must be at least 0", while {0, 1000} names both ends.
    if (limits.max >= kMaxSceneNumber) ctx.Fail("must be at least " + shown(limits.min));
    ctx.Fail("must be between " + shown(limits.min) + " and " + shown(limits.max));
}

void ReadFloats(const nlohmann::json& j, float* out, size_t n, LoadContext& ctx) {
    if (!j.is_array() || j.size() != n)
        ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < n; ++i) {
        LoadContext::Scope s(ctx, i);
        out[i] = ReadSceneFloat(j[i], ctx);
    }
}

void FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& out, LoadContext& ctx) {
    glm::vec3 euler;
    ReadFloats(j, &euler[0], 3, ctx);
    out = EulerToQuaternion(euler);
}
