#include "player/TouchController.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "player/PlayerCamera.h"

void TouchController::Reflect(Reflector<TouchController>& r) {
    r.Field("_CameraLook", &TouchController::_CameraLook);
}
