#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/FieldCodec.h"

namespace COLLOQUY {

// Severity of a dialogue log event.
enum class LogType : int32_t { Info = 0, Warning = 1, Error = 2 };

}  // namespace COLLOQUY

template <>
struct EnumNames<COLLOQUY::LogType> {
    static constexpr std::array names{"Info", "Warning", "Error"};
};
