/*
 * Clones an appearance sound at start, then runs a repeating charge: AttackPlayer sets the agent's
 * speed, clones its sound and books its own next call by the name registered in Reflect.
 */
#include "enemies/GribmanActivator.h"

#include "platform/navigation/NavAgent.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"

void GribmanActivator::Reflect(Reflector<GribmanActivator>& r) {
    r.Field("gribmanSound", &GribmanActivator::gribmanSound)
        .Field("attackSound", &GribmanActivator::attackSound)
        .Method("AttackPlayer", &GribmanActivator::AttackPlayer);
}

void GribmanActivator::OnStart() {
    if (gribmanSound) Clone(gribmanSound, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    CallLater("AttackPlayer", kChargeInterval);
}

void GribmanActivator::AttackPlayer() {
    NavAgent* agent = GetComponent<NavAgent>();
    // Without an agent the chain ends here, as the next call is booked at the bottom.
    if (!agent) return;
    agent->SetSpeed(kChargeSpeed);
    if (attackSound) Clone(attackSound, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    CallLater("AttackPlayer", kChargeInterval);
}
