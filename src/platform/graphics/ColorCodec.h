#pragma once

#include "platform/math/Color.h"
#include "platform/scene/FieldCodec.h"

// Colours in scene files: [r, g, b] or [r, g, b, a] with channels in 0 … 1, or a string that
// ParseHtmlColor reads ("#FF8800", "#FF880080", "white").
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};
