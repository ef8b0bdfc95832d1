/*
 * Gives the two references their reflected names, which stay exactly as the scenes spell them,
 * leading underscore included.
 */
#include "player/TouchController.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/ui/TouchField.h"
#include "player/PlayerCamera.h"

void TouchController::Reflect(Reflector<TouchController>& r) {
    r.Field("_FixedTouchField", &TouchController::_FixedTouchField)
        .Field("_CameraLook", &TouchController::_CameraLook);
}
