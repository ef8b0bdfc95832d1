#pragma once

#include <array>
#include <cstdint>

#include "dialogue/BaseNodeData.h"
#include "platform/scene/FieldCodec.h"

namespace COLLOQUY {

enum class EndNodeType : int32_t { End = 0, Repeat = 1, GoBack = 2, ReturnToStart = 3 };

// A node without successor; its type says whether the dialogue closes, repeats the last line,
// goes back one line or starts over.
struct EndNodeData : BaseNodeData {
    COLLOQUY::EndNodeType EndNodeType = COLLOQUY::EndNodeType::End;
};

}  // namespace COLLOQUY

template <>
struct EnumNames<COLLOQUY::EndNodeType> {
    static constexpr std::array names{"End", "Repeat", "GoBack", "ReturnToStart"};
};
