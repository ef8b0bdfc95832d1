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
    Ref<TouchField> _FixedTouchField;
    Ref<PlayerCamera> _CameraLook;

    static void Reflect(Reflector<TouchController>& r);
};
