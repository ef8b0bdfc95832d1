/*
 * When its object is destroyed, clones the sound template, if one is set, at the object's position
 * without rotation.
 */
#include "audio/SoundOnDestroy.h"

#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void SoundOnDestroy::Reflect(Reflector<SoundOnDestroy>& r) {
    r.Field("sound", &SoundOnDestroy::sound);
}

void SoundOnDestroy::OnDestroy() {
    if (sound) Clone(sound, GetTransform().Position(), glm::quat(1, 0, 0, 0));
}
