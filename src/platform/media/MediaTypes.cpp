/*
 * Makes VideoPlayer known to scene files under the name "VideoPlayer".
 */
#include "platform/media/MediaTypes.h"

#include "platform/media/VideoPlayer.h"
#include "platform/scene/Reflector.h"

void RegisterMediaTypes() {
    RegisterType<VideoPlayer>("VideoPlayer");
}
