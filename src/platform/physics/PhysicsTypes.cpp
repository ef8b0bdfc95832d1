/*
 * Registers the physics components by name, so that scene files can refer to them. The settings
 * and the rigid body stand alone, while the shapes and the character controller are tied to
 * Collider.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

void RegisterPhysicsTypes() {
    RegisterType<PhysicsSettings>("PhysicsSettings");
    RegisterType<RigidBody>("RigidBody");
    RegisterType<Collider>("Collider");
    // From here on each call passes Collider, itself registered just above, as a second type.
    RegisterType<BoxCollider, Collider>("BoxCollider");
    RegisterType<SphereCollider, Collider>("SphereCollider");
    RegisterType<CapsuleCollider, Collider>("CapsuleCollider");
    RegisterType<MeshCollider, Collider>("MeshCollider");
    RegisterType<TerrainCollider, Collider>("TerrainCollider");
    RegisterType<CharacterController, Collider>("CharacterController");
}
