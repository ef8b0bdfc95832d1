/*
 * Keeps one watch entry for each followed transform, shared by the proxies that follow it, and a
 * queue of entries to look at. Watch and Unwatch keep the entries and the queue in agreement; Take
 * turns the queue into a list of the proxies that are behind, and empties it.
 */
#include "platform/physics/MovedTransforms.h"

#include <algorithm>

#include "platform/physics/PhysicsProxy.h"
#include "platform/scene/Transform.h"

MovedTransforms::~MovedTransforms() {
    for (auto& [transform, entry] : entries) entry->transform->SetWatch(nullptr);
}

void MovedTransforms::Watch(PhysicsProxy& proxy) {
    std::unique_ptr<Entry>& entry = entries[proxy.transform];
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->queue = &queue;
        entry->transform = proxy.transform;
        proxy.transform->SetWatch(entry.get());
    }
    entry->proxies.push_back(&proxy);
    entry->Moved();  // looked at once, whatever it did before it was watched
}

void MovedTransforms::Unwatch(PhysicsProxy& proxy) {
    const auto it = entries.find(proxy.transform);
    if (it == entries.end()) return;
    Entry& entry = *it->second;
    std::erase(entry.proxies, &proxy);
    if (!entry.proxies.empty()) return;
    entry.transform->SetWatch(nullptr);
    // The queue holds plain pointers, so a queued entry must leave it before the erase below frees
    // it.
    if (entry.queued) std::erase(queue, &entry);
    entries.erase(it);
}

void MovedTransforms::Take(std::vector<PhysicsProxy*>& out) {
    out.clear();
    for (TransformWatch* w : queue) {
        // Lowered together with the clearing of the queue, since Unwatch trusts this flag.
        w->queued = false;
        for (PhysicsProxy* p : static_cast<Entry*>(w)->proxies)
            if (p->transform->Version() != p->syncedVersion) out.push_back(p);
    }
    queue.clear();
    // The order a walk over all of them in slot order would give.
    std::sort(out.begin(), out.end(),
              [](const PhysicsProxy* a, const PhysicsProxy* b) { return a->slot < b->slot; });
}
