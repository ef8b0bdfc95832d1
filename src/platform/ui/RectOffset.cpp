/*
 * Reads the four edges from a JSON object, matching each key to its field and handing the value to
 * the float codec.
 */
#include "platform/ui/RectOffset.h"

void FieldCodec<RectOffset>::Read(const nlohmann::json& j, RectOffset& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"left\", \"right\", \"top\", \"bottom\"}");
    // Cleared first, so edges missing from the JSON don't keep earlier values in `out`.
    out = RectOffset{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Scope s(ctx, it.key());
        float* target = it.key() == "left"     ? &out.left
                        : it.key() == "right"  ? &out.right
                        : it.key() == "top"    ? &out.top
                        : it.key() == "bottom" ? &out.bottom
                                               : nullptr;
        if (!target) ctx.Fail("unknown edge");
        FieldCodec<float>::Read(it.value(), *target, ctx);
    }
}
