/*
 * Throws copies of a template unprompted, one per cooldown, while throws remain. Throw clears
 * readyToThrow, clones the object at attackPoint and pushes it; ResetThrow, called after the
 * cooldown, lets Tick throw again.
 */
#include "player/ThrowingTutorial.h"

#include <glm/geometric.hpp>

#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"

void ThrowingTutorial::Reflect(Reflector<ThrowingTutorial>& r) {
    r.Field("attackPoint", &ThrowingTutorial::attackPoint)
        .Field("objectToThrow", &ThrowingTutorial::objectToThrow)
        .Field("totalThrows", &ThrowingTutorial::totalThrows)
        .Field("throwCooldown", &ThrowingTutorial::throwCooldown)
        .Field("throwForce", &ThrowingTutorial::throwForce)
        .Field("throwUpwardForce", &ThrowingTutorial::throwUpwardForce)
        .Method("Throw", &ThrowingTutorial::Throw)
        .Method("ResetThrow", &ThrowingTutorial::ResetThrow);
}

void ThrowingTutorial::OnStart() {
    readyToThrow = true;
}

void ThrowingTutorial::Tick() {
    if (readyToThrow && totalThrows > 0) Throw();
}

void ThrowingTutorial::Throw() {
    readyToThrow = false;
    if (!attackPoint || !objectToThrow) return;
    const glm::vec3 from = attackPoint->Position();
    SceneObject* copy = Clone(objectToThrow, from, attackPoint->Rotation());
    RigidBody* body = copy ? copy->GetComponent<RigidBody>() : nullptr;
    // Without a body there is nothing to throw, and the thrower stays spent.
    if (!body) return;
    glm::vec3 direction = attackPoint->Forward();
    RaycastHit hit;
    if (Physics::Raycast(from, attackPoint->Forward(), 500, LayerMask::All(), hit)) {
        const glm::vec3 d = hit.point - from;
        // A hit almost on the throw point leaves no length to normalise, so the forward push
        // becomes zero and just the upward part acts.
        direction = glm::length(d) < 0.00001f ? glm::vec3(0) : glm::normalize(d);
    }
    // The upward part follows this object's up, not attackPoint's, so tilting attackPoint changes
    // only the forward part.
    body->AddForce(direction * throwForce + GetTransform().Up() * throwUpwardForce,
                   ForceMode::Impulse);
    // Reached after a completed throw, so a return above costs no throw and starts no cooldown.
    --totalThrows;
    CallLater("ResetThrow", throwCooldown);
}

void ThrowingTutorial::ResetThrow() {
    readyToThrow = true;
}
