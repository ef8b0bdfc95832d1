#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/FieldCodec.h"

// Where and how a speaker's portrait would show. Stored with every line; nothing shows portraits.
enum class AvatarPosition : int32_t { None = 0, Left = 1, Right = 2 };
enum class AvatarType : int32_t {
    Normal = 0,
    Smile = 1,
    Suprized = 2,
    Disgust = 3,
    Crying = 4,
    Angry = 5
};

template <>
struct EnumNames<AvatarPosition> {
    static constexpr std::array names{"None", "Left", "Right"};
};

template <>
struct EnumNames<AvatarType> {
    static constexpr std::array names{"Normal", "Smile", "Suprized", "Disgust", "Crying", "Angry"};
};
