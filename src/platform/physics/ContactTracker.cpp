#include "platform/physics/ContactTracker.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsProxy.h"

namespace {
// Bullet keeps points a little apart in its manifolds; closer than this counts as touching.
constexpr float kContactOffset = 0.01f;

uint64_t KeyOf(const PhysicsEvent& e) {
    return PairKey(PhysicsAccess::Sim(*e.a).id, PhysicsAccess::Sim(*e.b).id);
}
}  // namespace

void ContactTracker::Touching(btCollisionDispatcher& dispatcher, std::vector<PhysicsEvent>& out) {
    found.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const auto* p0 = static_cast<const PhysicsProxy*>(m->getBody0()->getUserPointer());
        const auto* p1 = static_cast<const PhysicsProxy*>(m->getBody1()->getUserPointer());
        if (!p0 || !p1 || (!p0->dynamic && !p1->dynamic)) continue;
        const btTransform& t0 = m->getBody0()->getWorldTransform();
        const btTransform& t1 = m->getBody1()->getWorldTransform();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // The manifold holds distances from before the step moved the bodies; measure again.
            const float distance =
                (t0 * pt.m_localPointA - t1 * pt.m_localPointB).dot(pt.m_normalWorldOnB);
            if (distance > kContactOffset) continue;
            Collider* c0 = PartAt(*p0, pt.m_index0);
            Collider* c1 = PartAt(*p1, pt.m_index1);
            if (!c0 || !c1) continue;
            PhysicsEvent e{PhysicsEvent::Kind::Collision, c0, c1};
            e.point = ToGlm(pt.getPositionWorldOnB());
            e.normal = ToGlm(pt.m_normalWorldOnB);  // from body 1 towards body 0
            if (PhysicsAccess::Sim(*c1).id < PhysicsAccess::Sim(*c0).id) {
                std::swap(e.a, e.b);
                e.normal = -e.normal;
            }
            found.push_back(e);
        }
    }
    // By key, and by place among equal keys, so each pair keeps its first contact; sorted in
    // lists kept here rather than by a stable sort, which takes memory each time.
    order.clear();
    for (size_t i = 0; i < found.size(); ++i)
        order.emplace_back(KeyOf(found[i]), static_cast<uint32_t>(i));
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i)
        if (i == 0 || order[i].first != order[i - 1].first) out.push_back(found[order[i].second]);
}

void ContactTracker::Update(const std::vector<PhysicsEvent>& now,
                            std::vector<PhysicsEvent>& events) {
    keys.clear();
    for (const PhysicsEvent& e : now) {
        const uint64_t key = KeyOf(e);
        keys.push_back(key);
        if (!std::binary_search(touching.begin(), touching.end(), key)) events.push_back(e);
    }
    touching.swap(keys);
}

void ContactTracker::Remove(const Collider& c) {
    const uint64_t id = PhysicsAccess::Sim(c).id;
    std::erase_if(touching,
                  [id](uint64_t key) { return (key >> 32) == id || (key & 0xffffffffu) == id; });
}
