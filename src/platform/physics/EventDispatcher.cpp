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
    while (urgentNext < urgent.size() || queueNext < queue.size()) {
        // A copy: a callback may post more, which moves the lists.
        const PhysicsEvent e =
            urgentNext < urgent.size() ? urgent[urgentNext++] : queue[queueNext++];
        Run(e);
    }
    urgent.clear();
    queue.clear();
    urgentNext = queueNext = 0;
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

namespace {
uint8_t CallbackOf(PhysicsEvent::Kind kind) {
    switch (kind) {
        case PhysicsEvent::Kind::Enter:
            return kOnVolumeEnter;
        case PhysicsEvent::Kind::Stay:
            return kOnVolumeStay;
        case PhysicsEvent::Kind::Exit:
            return kOnVolumeExit;
        case PhysicsEvent::Kind::Collision:
            return kOnCollision;
    }
    return 0;
}
}  // namespace

void EventDispatcher::CallSide(const PhysicsEvent& e, Collider& self, Collider& other) {
    SceneObject* objects[2] = {&self.GetObject(), nullptr};
    if (RigidBody* body = self.AttachedRigidBody(); body && &body->GetObject() != objects[0])
        objects[1] = &body->GetObject();
    // Components that only have Component's empty callback change nothing, so an object none
    // of whose components takes the event is passed by (a volume that only counts enters costs
    // nothing while something stays in it).
    const uint8_t callback = CallbackOf(e.kind);
    if (!(objects[0]->PhysicsCallbacks() & callback) &&
        !(objects[1] && (objects[1]->PhysicsCallbacks() & callback)))
        return;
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
        if (!object || !(object->PhysicsCallbacks() & callback)) continue;
        const size_t count = object->Components().size();
        for (size_t i = 0; i < count && i < object->Components().size(); ++i) {
            Component* c = object->Components()[i].get();
            if (!(c->Type().physicsCallbacks & callback) || !c->IsActiveAndEnabled()) continue;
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
