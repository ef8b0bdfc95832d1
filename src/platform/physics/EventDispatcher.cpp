#include "platform/physics/EventDispatcher.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

void EventDispatcher::Release() {
    if (--holds == 0) Drain();
}

void EventDispatcher::Post(const std::vector<PhysicsEvent>& events) {
    queue.insert(queue.end(), events.begin(), events.end());
    Drain();
}

void EventDispatcher::PostUrgent(const std::vector<PhysicsEvent>& events) {
    urgent.insert(urgent.end(), events.begin(), events.end());
    Drain();
}

void EventDispatcher::Drain() {
    if (holds > 0 || running) return;
    running = true;
    while (!urgent.empty() || !queue.empty()) {
        std::deque<PhysicsEvent>& from = urgent.empty() ? queue : urgent;
        const PhysicsEvent e = from.front();
        from.pop_front();
        Run(e);
    }
    running = false;
}

bool EventDispatcher::Served(const PhysicsEvent& e, Collider& side) {
    // An exit is told even though a side has just left; anything else only to sides in play.
    return e.kind == PhysicsEvent::Kind::Exit || world.Serves(side);
}

void EventDispatcher::Run(const PhysicsEvent& e) {
    // An event about a collider that left before it came up is dropped: its exit was told already.
    if (e.kind != PhysicsEvent::Kind::Exit && !(world.Serves(*e.a) && world.Serves(*e.b))) return;
    // Once started, the event still reaches a side whose partner leaves meanwhile; the exit
    // follows right after.
    if (e.gone != e.a) CallSide(e, *e.a, *e.b);
    if (e.gone != e.b && Served(e, *e.b)) CallSide(e, *e.b, *e.a);
}

void EventDispatcher::CallSide(const PhysicsEvent& e, Collider& self, Collider& other) {
    SceneObject* objects[2] = {&self.GetObject(), nullptr};
    if (RigidBody* body = self.AttachedRigidBody(); body && &body->GetObject() != objects[0])
        objects[1] = &body->GetObject();
    Collision collision;
    if (e.kind == PhysicsEvent::Kind::Collision) {
        const bool first = &self == e.a;
        collision.collider = &other;
        collision.thisCollider = &self;
        collision.rigidBody = other.AttachedRigidBody();
        collision.point = e.point;
        collision.normal = first ? e.normal : -e.normal;
        collision.relativeVelocity = first ? e.relativeVelocity : -e.relativeVelocity;
    }
    for (SceneObject* object : objects) {
        if (!object) continue;
        const size_t count = object->Components().size();
        for (size_t i = 0; i < count && i < object->Components().size(); ++i) {
            Component* c = object->Components()[i].get();
            if (!c->IsActiveAndEnabled()) continue;
            switch (e.kind) {
                case PhysicsEvent::Kind::Enter:
                    c->OnVolumeEnter(other);
                    break;
                case PhysicsEvent::Kind::Stay:
                    c->OnVolumeStay(other);
                    break;
                case PhysicsEvent::Kind::Exit:
                    c->OnVolumeExit(other);
                    break;
                case PhysicsEvent::Kind::Collision:
                    c->OnCollision(collision);
                    break;
            }
            if (!Served(e, self)) return;
        }
    }
}
