/*
 * Gathers the layers of a proxy's colliders into one 32-bit mask.
 */
#include "platform/physics/PhysicsProxy.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <bit>

#include "platform/physics/Collider.h"

uint32_t PartLayerBits(const PhysicsProxy& proxy) {
    uint32_t bits = 0;
    for (const Collider* c : proxy.parts) {
        const int layer = c->Layer();
        // Layers 0 and 3 give binary 1001, which is 9; a layer outside 0 to 31 adds nothing.
        if (layer >= 0 && layer < 32) bits |= 1u << layer;
    }
    return bits;
}

void StoreLayerBits(PhysicsProxy& proxy) {
    proxy.layers = PartLayerBits(proxy);
    if (proxy.object) proxy.object->setUserIndex(std::bit_cast<int>(proxy.layers));
}
