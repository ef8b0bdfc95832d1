/*
 * Passes the game's physics calls on to the current PhysicsWorld and keeps nothing itself but one
 * reused list per thread. The sphere queries share one world method and differ in where the result
 * goes and in whether one collider is enough.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                      RaycastHit& hit) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, mask, &hit);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask) {
    // Null tells the world that only the yes or no is wanted, so no hit is filled in.
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, mask, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    PhysicsWorld::Get().OverlapSphere(center, radius, mask, out, false);
    return out;
}

void Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                            std::vector<Collider*>& out) {
    PhysicsWorld::Get().OverlapSphere(center, radius, mask, out, false);
}

bool Physics::CheckSphere(glm::vec3 center, float radius, LayerMask mask) {
    // Enemies ask this every frame: the one answer it needs goes into a list kept for reuse.
    thread_local std::vector<Collider*> out;
    // The world empties `out` before it searches, so a collider left from the last call cannot
    // turn the answer to true.
    PhysicsWorld::Get().OverlapSphere(center, radius, mask, out, true);
    return !out.empty();
}

glm::vec3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}
void Physics::SetGravity(glm::vec3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

void Physics::CheckNestedSpheres(glm::vec3 center, float outer, float inner, LayerMask mask,
                                 bool& inOuter, bool& inInner) {
    PhysicsWorld::Get().CheckNestedSpheres(center, outer, inner, mask, inOuter, inInner);
}
