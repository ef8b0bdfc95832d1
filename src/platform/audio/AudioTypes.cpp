/*
 * Registers AudioSource under the type name given as a string.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Reflector.h"

void RegisterAudioTypes() {
    RegisterType<AudioSource>("AudioSource");
}
