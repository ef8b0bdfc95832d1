#include "platform/scene/FieldCodec.h"

#include "platform/math/Quaternions.h"

void ReadFloats(const nlohmann::json& j, float* out, size_t n, LoadContext& ctx) {
    if (!j.is_array() || j.size() != n)
        ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            LoadContext::Scope s(ctx, i);
            ctx.Fail("expected a number");
        }
        out[i] = j[i].get<float>();
    }
}

void FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& out, LoadContext& ctx) {
    glm::vec3 euler;
    ReadFloats(j, &euler[0], 3, ctx);
    out = EulerToQuaternion(euler);
}
