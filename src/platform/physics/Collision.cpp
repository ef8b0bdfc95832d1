/*
 * Reaches the touched object through `collider`, which must not be null.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

SceneObject& Collision::GetObject() const {
    return collider->GetObject();
}
