/*
 * Turns layer names into indexes through ProjectSettings, and lists of them into bit masks.
 */
#include "platform/scene/LayerMask.h"

#include "platform/assets/ProjectSettings.h"

int ReadLayerName(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a layer name");
    auto index = ProjectSettings::Get().LayerIndex(j.get<std::string>());
    if (!index) ctx.Fail("unknown layer '" + j.get<std::string>() + "'");
    return *index;
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of layer names");
    // A default mask has all bits set, so it is cleared first; layers 1 and 3 then give 2 | 8 =
    // 10, and an empty list gives no layers.
    out.bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(ctx, i);
        out.bits |= 1u << ReadLayerName(j[i], ctx);
    }
}
