/*
 * Maps gamepad buttons to names and back through one table, and to the keys they act as through a
 * switch.
 */
#include "platform/input/PadButton.h"

#include <array>

namespace {

// The order must follow PadButton, since both lookups convert directly between index and
// enumerator.
constexpr std::array<std::string_view, kPadButtonCount> kNames{
    "South",        "East",          "West",   "North",    "Back",     "Start",
    "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

}  // namespace

std::string_view PadButtonName(PadButton button) {
    return kNames[static_cast<std::size_t>(button)];
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PadButton>(i);
    return std::nullopt;
}

std::optional<Key> PadButtonKey(PadButton button) {
    switch (button) {
        case PadButton::South:
            return Key::Space;
        case PadButton::West:
            return Key::E;
        // Both act as Mouse0, so a key does not identify one button.
        case PadButton::East:
        case PadButton::RightShoulder:
            return Key::Mouse0;
        case PadButton::North:
            return Key::Q;
        case PadButton::Start:
            return Key::Escape;
        // Back, LeftShoulder and the d-pad end up here.
        default:
            return std::nullopt;
    }
}
