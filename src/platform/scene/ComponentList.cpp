/*
 * Keeps components sorted by creation number while walks may be running. With no walk active, Add
 * and Remove change `entries` directly. During a walk `entries` keeps its size and order: Remove
 * nulls an entry and Add goes to `pending`, until Settle merges both before the next outermost
 * walk.
 */
#include "platform/scene/ComponentList.h"

#include <algorithm>

#include "platform/scene/Component.h"

namespace {
template <class It, class E>
It BySeq(It begin, It end, uint64_t seq) {
    return std::lower_bound(begin, end, seq, [](const E& e, uint64_t s) { return e.seq < s; });
}
}  // namespace

std::vector<ComponentList::Entry>::iterator ComponentList::Place(uint64_t seq) {
    return BySeq<std::vector<Entry>::iterator, Entry>(entries.begin(), entries.end(), seq);
}

std::vector<ComponentList::Entry>::const_iterator ComponentList::Place(uint64_t seq) const {
    return BySeq<std::vector<Entry>::const_iterator, Entry>(entries.begin(), entries.end(), seq);
}

void ComponentList::Add(Component& c) {
    const uint64_t seq = c.CreationOrder();
    if (Contains(c)) return;
    if (walking > 0) {
        pending.push_back({&c, seq});
        return;
    }
    Insert(c, seq);
}

void ComponentList::Insert(Component& c, uint64_t seq) {
    auto it = Place(seq);
    if (it != entries.end() && it->seq == seq) {
        // Holes stay after a walk until the next Settle, so a component that left and rejoins in
        // between takes its old place back.
        if (!it->component) --holes;
        it->component = &c;
        return;
    }
    entries.insert(it, {&c, seq});
}

void ComponentList::Remove(const Component& c) {
    const uint64_t seq = c.CreationOrder();
    // A component that joined during this walk is still in `pending` alone, so dropping it there
    // is enough.
    if (std::erase_if(pending, [seq](const Entry& e) { return e.seq == seq; }) > 0) return;
    auto it = Place(seq);
    if (it == entries.end() || it->seq != seq || !it->component) return;
    if (walking > 0) {
        it->component = nullptr;
        ++holes;
    } else {
        entries.erase(it);
    }
}

bool ComponentList::Contains(const Component& c) const {
    const uint64_t seq = c.CreationOrder();
    auto it = Place(seq);
    if (it != entries.end() && it->seq == seq && it->component) return true;
    return std::any_of(pending.begin(), pending.end(),
                       [seq](const Entry& e) { return e.seq == seq; });
}

size_t ComponentList::Count() const {
    // With three entries, one removed and one added during a walk, this gives 3 - 1 + 1 = 3.
    return entries.size() - holes + pending.size();
}

void ComponentList::Clear() {
    entries.clear();
    pending.clear();
    holes = 0;
}

void ComponentList::Settle() {
    if (holes > 0) {
        // Holes go first, so that a component that left and rejoined in one walk is inserted
        // afresh.
        std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
        holes = 0;
    }
    if (pending.empty()) return;
    auto joined = std::move(pending);
    pending.clear();
    for (const Entry& e : joined) Insert(*e.component, e.seq);
}
