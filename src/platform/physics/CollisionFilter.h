#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

// Bullet's dispatcher with our pair rules: volumes never reach Bullet's narrow phase (this layer
// tests them after the step, at the poses the step produced), and pairs in which nothing is
// simulated (static, kinematic and character objects among themselves) are skipped.
class CollisionFilter : public btCollisionDispatcher {
public:
    explicit CollisionFilter(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};
