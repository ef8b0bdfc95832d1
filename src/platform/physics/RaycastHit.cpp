/*
 * Reaches the hit object's transform through its collider, or null without one.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

Transform* RaycastHit::GetTransform() const {
    return collider ? &collider->GetObject().GetTransform() : nullptr;
}
