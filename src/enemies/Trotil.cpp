/*
 * Pushes the stick once with an impulse at start, and on explosion leaves an effect and destroys
 * its parent, which takes the stick along.
 */
#include "enemies/Trotil.h"

#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void Trotil::Reflect(Reflector<Trotil>& r) {
    r.Field("explosion", &Trotil::explosion)
        .Field("startPush", &Trotil::startPush)
        .Method("OnExploded", &Trotil::OnExploded);
}

void Trotil::OnStart() {
    // startPush is added as it stands while the 8 follows the stick's facing: (0, 3, 0) with
    // forward (0, 0, 1) gives (0, 3, 8).
    if (RigidBody* body = GetComponent<RigidBody>())
        body->AddForce(startPush + kForwardPush * GetTransform().Forward(), ForceMode::Impulse);
}

void Trotil::OnExploded() {
    if (explosion) Clone(explosion, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    SceneObject* stick = GetObject().Parent();
    if (!stick) {
        Log::Warning("Trotil on '" + GetObject().Name() + "' has no parent to remove");
        return;
    }
    Destroy(*stick);
}
