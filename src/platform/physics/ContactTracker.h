#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsEvent.h"

class btCollisionDispatcher;
class Collider;

// Which collider pairs touch, step to step, from Bullet's contact manifolds of the step just
// taken; a pair that starts touching is a collision.
class ContactTracker {
public:
    // One touching pair with a representative contact (the first in manifold order), as
    // PhysicsEvent describes it, sorted by key.
    void Touching(btCollisionDispatcher& dispatcher, std::vector<PhysicsEvent>& out);

    // `now` holds this step's touching pairs, sorted by key and each once; appends collisions for
    // those that did not touch in the last step.
    void Update(const std::vector<PhysicsEvent>& now, std::vector<PhysicsEvent>& events);
    void Remove(const Collider& c);

private:
    std::vector<uint64_t> touching;  // sorted
    std::vector<uint64_t> keys;
    // Kept from step to step: the contacts found, and their keys with their places in that list.
    std::vector<PhysicsEvent> found;
    std::vector<std::pair<uint64_t, uint32_t>> order;
};
