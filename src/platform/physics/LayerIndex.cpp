/*
 * Keeps, for each queried layer mask, a count of matching objects and, while there are at most
 * kFew, the list of them. Few creates an entry on first use by scanning all proxies; Added and
 * Removed then adjust it, so both must see the same layer bits for a proxy.
 */
#include "platform/physics/LayerIndex.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

#include "platform/physics/PhysicsProxy.h"

void LayerIndex::Added(PhysicsProxy& proxy) {
    for (List& l : lists) {
        if (!(proxy.layers & l.mask)) continue;
        // The 33rd object drops the list; from then on only the count is kept.
        if (++l.count > kFew) {
            l.listed = false;
            l.proxies.clear();
        } else if (l.listed) {
            l.proxies.push_back(&proxy);
        }
    }
}

void LayerIndex::Removed(const PhysicsProxy& proxy) {
    for (List& l : lists) {
        if (!(proxy.layers & l.mask)) continue;
        --l.count;
        if (l.listed) std::erase(l.proxies, &proxy);
    }
}

void LayerIndex::Fill(List& l, const std::vector<std::unique_ptr<PhysicsProxy>>& all) const {
    l.proxies.clear();
    l.count = 0;
    // An object has a broad-phase handle only while it is in the world.
    for (const auto& p : all)
        if ((p->layers & l.mask) && p->object && p->object->getBroadphaseHandle()) {
            ++l.count;
            if (l.count <= kFew) l.proxies.push_back(p.get());
        }
    l.listed = l.count <= kFew;
    if (!l.listed) l.proxies.clear();
}

const std::vector<PhysicsProxy*>* LayerIndex::Few(
    LayerMask mask, const std::vector<std::unique_ptr<PhysicsProxy>>& all) {
    auto it = std::find_if(lists.begin(), lists.end(),
                           [&](const List& l) { return l.mask == mask.bits; });
    if (it == lists.end()) {
        // Drops the entry created first, however recently it was used.
        if (lists.size() >= kMaxLists) lists.erase(lists.begin());
        it = lists.insert(lists.end(), List());
        it->mask = mask.bits;
        Fill(*it, all);
    } else if (!it->listed && it->count <= kFew) {
        Fill(*it, all);  // enough of them left to list again
    }
    return it->listed ? &it->proxies : nullptr;
}
