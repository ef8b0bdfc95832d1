/*
 * Reads an octave by walking the keys that are present, so an absent key leaves its field in `out`
 * as it was, and a key outside the four known ones is reported through ctx rather than passed
 * over.
 */
#include "water/Octave.h"

void FieldCodec<Octave>::Read(const nlohmann::json& j, Octave& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an octave {speed, scale, height, alternate}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Scope s(ctx, it.key());
        if (it.key() == "speed")
            FieldCodec<Vector2>::Read(it.value(), out.speed, ctx);
        else if (it.key() == "scale")
            FieldCodec<Vector2>::Read(it.value(), out.scale, ctx);
        else if (it.key() == "height")
            FieldCodec<float>::Read(it.value(), out.height, ctx);
        else if (it.key() == "alternate")
            FieldCodec<bool>::Read(it.value(), out.alternate, ctx);
        else
            ctx.Fail("unknown octave key");
    }
}
