/*
 * Keeps components sorted by creation number in two parallel arrays that change together. Outside
 * a walk Insert places at once; during one it only queues, and Remove only nulls a slot. Settle
 * later drops the nulls and places the queue.
 */
#include "platform/scene/PhaseList.h"

#include <algorithm>

#include "platform/core/Assert.h"

void PhaseList::Insert(Component* c, uint64_t seq) {
    if (walking) {
        pending.push_back({c, seq});
        return;
    }
    Place(c, seq);
}

// With seqs 3, 5, 9 a new 7 goes to index 2 in both arrays. A number already present takes its old
// slot again, and filling a hole there lowers the hole count.
void PhaseList::Place(Component* c, uint64_t seq) {
    const auto it = std::lower_bound(seqs.begin(), seqs.end(), seq);
    const auto at = it - seqs.begin();
    if (it != seqs.end() && *it == seq) {
        if (!components[static_cast<size_t>(at)]) --holes;
        components[static_cast<size_t>(at)] = c;
        return;
    }
    ISLE_ASSERT(it == seqs.end() || *it > seq, "phase list out of creation order");
    seqs.insert(it, seq);
    components.insert(components.begin() + at, c);
}

void PhaseList::Remove(uint64_t seq) {
    // A queued entry can be erased outright, since a walk does not read the queue.
    auto pit = std::find_if(pending.begin(), pending.end(),
                            [seq](const Pending& e) { return e.seq == seq; });
    if (pit != pending.end()) {
        pending.erase(pit);
        return;
    }
    const auto it = std::lower_bound(seqs.begin(), seqs.end(), seq);
    if (it == seqs.end() || *it != seq) return;
    Component*& slot = components[static_cast<size_t>(it - seqs.begin())];
    if (slot) {
        slot = nullptr;
        ++holes;
    }
}

void PhaseList::Clear() {
    components.clear();
    seqs.clear();
    pending.clear();
    holes = 0;
}

void PhaseList::Settle() {
    // Folding holes or pending entries in would move the entries a running walk is reading.
    ISLE_ASSERT(!walking, "a phase list settled inside its own walk");
    if (holes > 0) {
        size_t kept = 0;
        // Both arrays are packed by the same index, so each number stays beside its component.
        for (size_t i = 0; i < components.size(); ++i) {
            if (!components[i]) continue;
            components[kept] = components[i];
            seqs[kept] = seqs[i];
            ++kept;
        }
        components.resize(kept);
        seqs.resize(kept);
        holes = 0;
    }
    if (!pending.empty()) {
        auto moved = std::move(pending);
        pending.clear();
        for (const Pending& e : moved) Place(e.component, e.seq);
    }
}
