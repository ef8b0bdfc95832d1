#pragma once

#include "platform/math/Curve.h"
#include "platform/scene/FieldCodec.h"

// A curve in scene files: a list of keys, each [time, value] (flat tangents) or
// [time, value, inTangent, outTangent].
template <>
struct FieldCodec<Curve> {
    static void Read(const nlohmann::json& j, Curve& out, LoadContext& ctx);
};
