#pragma once

#include <array>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/ReflectorFwd.h"

// Keeps the camera's holder on a point of the player's body, at the moment of the frame that
// suits how the player moves (the boat moves on the physics step).
class MoveCamera : public Component {
public:
    enum class UpdateMode { AfterFrame = 0, EveryFrame = 1, PhysicsStep = 2 };

    Ref<Transform> cameraPosition;
    UpdateMode currentMode = UpdateMode::AfterFrame;

    static void Reflect(Reflector<MoveCamera>& r);
    static constexpr Phases kPhases = Phases::PhysicsTick | Phases::Tick | Phases::LateTick;
    void Tick();
    void LateTick();
    void PhysicsTick();
    void ApplyMovement();
};

template <>
struct EnumNames<MoveCamera::UpdateMode> {
    static constexpr std::array<std::string_view, 3> names{"AfterFrame", "EveryFrame",
                                                           "PhysicsStep"};
};
