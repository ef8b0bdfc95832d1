#pragma once

#include <cstdint>

#include "platform/scene/FieldCodec.h"

// A set of layers; in scene files a list of layer names.
struct LayerMask {
    uint32_t bits = 0xffffffffu;

    static LayerMask All() { return {}; }
    static LayerMask None() { return {0}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx);
};

// A single layer written by name.
int ReadLayerName(const nlohmann::json& j, LoadContext& ctx);
