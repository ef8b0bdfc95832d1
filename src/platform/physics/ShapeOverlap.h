#pragma once

class btCollisionDispatcher;
class Collider;

// Whether two simulated colliders' shapes overlap where they are now. Spheres, boxes and
// capsules are tested directly (GJK for the general convex pair); a triangle shape goes through
// Bullet's own collision algorithm for the pair.
bool CollidersOverlap(const Collider& a, const Collider& b, btCollisionDispatcher& dispatcher);
