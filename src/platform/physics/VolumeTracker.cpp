/*
 * Turns the broad phase's overlapping proxies into enter, stay and exit events for volumes.
 * Candidates only lists collider pairs that might overlap; before Update the caller has to drop
 * those that do not and sort the rest by key. Update merges that list with the one kept from the
 * step before. The kept pairs hold raw pointers that later Exit events hand on, so a collider has
 * to go through Remove before it is destroyed.
 */
#include "platform/physics/VolumeTracker.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsProxy.h"

void VolumeTracker::Candidates(btOverlappingPairCache& cache, std::vector<Pair>& out) {
    const int n = cache.getNumOverlappingPairs();
    const btBroadphasePair* all = cache.getOverlappingPairArrayPtr();
    for (int i = 0; i < n; ++i) {
        const auto* o0 = static_cast<const btCollisionObject*>(all[i].m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(all[i].m_pProxy1->m_clientObject);
        const auto* p0 = static_cast<const PhysicsProxy*>(o0->getUserPointer());
        const auto* p1 = static_cast<const PhysicsProxy*>(o1->getUserPointer());
        if (!p0 || !p1 || (p0->kind != ProxyKind::Volume && p1->kind != ProxyKind::Volume))
            continue;
        // The broad phase pairs whole proxies, so each part is matched with each part of the
        // other: 3 parts against 2 give up to 6 candidates.
        for (Collider* a : p0->parts)
            for (Collider* b : p1->parts) {
                const ColliderSim& sa = PhysicsAccess::Sim(*a);
                const ColliderSim& sb = PhysicsAccess::Sim(*b);
                if (!sa.owner && !sb.owner) continue;
                // Two null owners were dropped above, so equality here means one real owner on
                // both sides.
                if (sa.owner == sb.owner) continue;
                if (sa.id < sb.id)
                    out.push_back({PairKey(sa.id, sb.id), a, b});
                else
                    out.push_back({PairKey(sa.id, sb.id), b, a});
            }
    }
}

void VolumeTracker::Update(std::vector<Pair>& now, std::vector<PhysicsEvent>& events) {
    enters.clear();
    stays.clear();
    size_t i = 0, j = 0;
    // Merges two sorted lists: kept keys {2, 5} against new keys {5, 7} give exit 2, stay 5, enter
    // 7. A key repeated in `now` would come out as an extra enter.
    while (i < pairs.size() || j < now.size()) {
        if (j == now.size() || (i < pairs.size() && pairs[i].key < now[j].key)) {
            events.push_back({PhysicsEvent::Kind::Exit, pairs[i].a, pairs[i].b});
            ++i;
        } else if (i == pairs.size() || now[j].key < pairs[i].key) {
            enters.push_back({PhysicsEvent::Kind::Enter, now[j].a, now[j].b});
            ++j;
        } else {
            stays.push_back({PhysicsEvent::Kind::Stay, now[j].a, now[j].b});
            ++i;
            ++j;
        }
    }
    events.insert(events.end(), enters.begin(), enters.end());
    events.insert(events.end(), stays.begin(), stays.end());
    // The caller gets the old list back in `now` and has to clear it before refilling, since
    // Candidates only appends.
    pairs.swap(now);
}

void VolumeTracker::Remove(const Collider& c, std::vector<PhysicsEvent>& events) {
    // erase_if keeps the order of what remains, so `pairs` stays sorted for the next merge.
    std::erase_if(pairs, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        PhysicsEvent e{PhysicsEvent::Kind::Exit, p.a, p.b};
        e.gone = const_cast<Collider*>(&c);
        events.push_back(e);
        return true;
    });
}
