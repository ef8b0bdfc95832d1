#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class Sable;

// Touch look: a finger dragged on the right two thirds of the screen turns the camera in pitch and
// yaw and the player's orientation object in yaw; the left third belongs to the joystick.
class PlayerCamera : public Component {
public:
    Ref<Transform> playerTransform;
    float sensitivity = 0;
    Ref<Transform> orientation;
    Ref<Sable> sable;
    glm::vec2 lookInput{0};
    float cameraPitch = 0;
    float xRotation = 0;
    float yRotation = 0;
    int leftFingerId = -1;
    int rightFingerId = -1;
    float thirdScreenWidth = 0;

    static void Reflect(Reflector<PlayerCamera>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    void UpdateScreenWidth();
    void GetTouchInput();
    void LookAround();

protected:
    void OnStart() override;
};
