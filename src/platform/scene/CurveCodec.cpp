/*
 * Reads a curve key by key into a local list and assigns `out` last, so a failure on the way
 * leaves it untouched.
 */
#include "platform/scene/CurveCodec.h"

#include <cmath>
#include <vector>

#include "platform/scene/LoadContext.h"

void FieldCodec<Curve>::Read(const nlohmann::json& j, Curve& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of keys [time, value(, inTangent, outTangent)]");
    std::vector<Curve::Key> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(ctx, i);
        const nlohmann::json& k = j[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            ctx.Fail("expected [time, value] or [time, value, inTangent, outTangent]");
        // Tangents left out stay zero: [1, 2] becomes the key {1, 2, 0, 0}.
        float v[4] = {0, 0, 0, 0};
        for (size_t n = 0; n < k.size(); ++n) {
            // Tangents may be infinite (a step); times and values may not.
            if (!k[n].is_number()) ctx.Fail("expected a number at " + std::to_string(n));
            v[n] = k[n].get<float>();
            // Tested after the conversion to float, so a time that fits a double but not a float
            // is refused too.
            if (n < 2 && !std::isfinite(v[n])) ctx.Fail("expected a finite number");
        }
        keys.push_back({v[0], v[1], v[2], v[3]});
    }
    out = Curve(std::move(keys));
}
