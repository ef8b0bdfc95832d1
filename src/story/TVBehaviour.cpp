/*
 * Switches a screen on when a collider tagged Player enters the volume and off when one leaves.
 * The image and the clip are checked separately, so either works without the other.
 */
#include "story/TVBehaviour.h"

#include "platform/core/Log.h"
#include "platform/media/VideoPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void TVBehaviour::Reflect(Reflector<TVBehaviour>& r) {
    r.Field("clip", &TVBehaviour::clip);
}

void TVBehaviour::OnStart() {
    display = GetComponent<Image>();
}

void TVBehaviour::OnVolumeEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (display) display->color = {1, 1, 1, 1};
    if (clip) clip->Play();
    Log::Info("TVBehaviour: the screen lights up");
}

void TVBehaviour::OnVolumeExit(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    // Black at full alpha: the image is darkened, not made transparent.
    if (display) display->color = {0, 0, 0, 1};
    if (clip) clip->Stop();
    Log::Info("TVBehaviour: the screen goes dark");
}
