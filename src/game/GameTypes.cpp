#include "game/GameTypes.h"

#include "game/samples/Beacon.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/media/MediaTypes.h"
#include "platform/scene/Reflector.h"
#include "platform/ui/UiTypes.h"
#include "state/FlowTypes.h"

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterType<Beacon>("Beacon");
    RegisterAudioTypes();
    RegisterMediaTypes();
    RegisterAnimationTypes();
    RegisterUiTypes();
    RegisterGraphicsTypes();
    RegisterPhysicsTypes();
    RegisterFlowTypes();
}
