#pragma once

#include <array>
#include <string_view>

#include "platform/scene/FieldCodec.h"

// How AddForce and its relatives change a body's motion at the next physics step.
enum class ForceMode {
    Force,           // a force in newtons, applied over the step: Δv = F · step / mass
    Acceleration,    // an acceleration, applied over the step regardless of mass: Δv = a · step
    Impulse,         // an impulse, at once: Δv = J / mass
    VelocityChange,  // a velocity change, at once, regardless of mass
};

template <>
struct EnumNames<ForceMode> {
    static constexpr std::array<std::string_view, 4> names{"Force", "Acceleration", "Impulse",
                                                           "VelocityChange"};
};
