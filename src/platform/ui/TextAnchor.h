#pragma once

#include <array>

#include "platform/scene/FieldCodec.h"

// Where content sits in its rectangle: rows from the top, columns from the left.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
};

// 0 for the left (top), 0.5 for the centre, 1 for the right (bottom) of the anchor's column (row).
inline float AnchorColumn(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float AnchorRow(TextAnchor a) {
    // The row is the whole quotient: anchors count left to right, then top to bottom.
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;  // NOLINT(bugprone-integer-division)
}
