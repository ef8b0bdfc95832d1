#pragma once

#include <optional>
#include <string_view>

#include "platform/input/Key.h"

// Gamepad buttons by their place on the pad, as SDL's game controller layout names them (South
// is A on an Xbox pad and the cross on a PlayStation one).
enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

inline constexpr int kPadButtonCount = static_cast<int>(PadButton::DpadRight) + 1;

enum class PadStickId { Left, Right };

// Sticks closer to the centre than this count as released: worn pads never rest at zero.
inline constexpr float kPadDeadZone = 0.2f;

// The name input scripts write ("South", "DpadUp").
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);

// The key a button stands for: South jumps (Space), West picks and skips lines (E), East swings
// (Mouse0), Start pauses (Escape), North is Q. Buttons bound to nothing (the d-pad, which moves
// between widgets) give nothing.
std::optional<Key> PadButtonKey(PadButton button);
