#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class TouchField;
class PlayerCamera;

// Holds the joystick package's touch field and the look component side by side for the scene;
// the look itself is PlayerCamera's.
class TouchController : public Component {
public:
    // Named so in every scene that wires them.
    Ref<TouchField> _FixedTouchField;  // NOLINT(bugprone-reserved-identifier)
    Ref<PlayerCamera> _CameraLook;     // NOLINT(bugprone-reserved-identifier)

    static void Reflect(Reflector<TouchController>& r);
};
