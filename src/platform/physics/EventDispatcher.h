#pragma once

#include <cstddef>
#include <vector>

#include "platform/physics/PhysicsEvent.h"

class Collider;
class PhysicsWorld;

// Calls the components for physics events, one event at a time. Exits caused by a collider
// leaving the simulation during a callback are delivered right after that callback; outside a
// delivery they are delivered at once, while the collider still exists.
class EventDispatcher {
public:
    explicit EventDispatcher(PhysicsWorld& world) : world(world) {}

    // Between Hold and Release everything posted waits; Release delivers it in order.
    void Hold() { ++holds; }
    void Release();
    void Post(const std::vector<PhysicsEvent>& events);
    // An exit because a collider left: it goes before what is still waiting.
    void PostUrgent(const std::vector<PhysicsEvent>& events);

private:
    void Drain();
    void Run(const PhysicsEvent& e);
    // Calls the components of `self`'s object (and of its body's object) whose types take the
    // event, until `self` leaves.
    void CallSide(const PhysicsEvent& e, Collider& self, Collider& other);
    bool Served(const PhysicsEvent& e, Collider& side);

    PhysicsWorld& world;
    // Read from the front by index and emptied when all is delivered, so their room is kept
    // from step to step.
    std::vector<PhysicsEvent> urgent;
    std::vector<PhysicsEvent> queue;
    size_t urgentNext = 0, queueNext = 0;
    int holds = 0;
    bool running = false;
};
