#include "platform/scene/PhaseList.h"

#include <algorithm>

#include "platform/core/Assert.h"

namespace {
bool BySeq(const PhaseList::Entry& a, const PhaseList::Entry& b) {
    return a.seq < b.seq;
}
}  // namespace

void PhaseList::Insert(Component* c, uint64_t seq) {
    if (walking) {
        pending.push_back({c, seq});
        return;
    }
    auto it = std::lower_bound(entries.begin(), entries.end(), Entry{nullptr, seq}, BySeq);
    if (it != entries.end() && it->seq == seq) {
        if (!it->component) --holes;
        it->component = c;
        return;
    }
    ISLE_ASSERT(it == entries.end() || it->seq > seq, "phase list out of creation order");
    entries.insert(it, {c, seq});
}

void PhaseList::Remove(uint64_t seq) {
    auto pit = std::find_if(pending.begin(), pending.end(),
                            [seq](const Entry& e) { return e.seq == seq; });
    if (pit != pending.end()) {
        pending.erase(pit);
        return;
    }
    auto it = std::lower_bound(entries.begin(), entries.end(), Entry{nullptr, seq}, BySeq);
    if (it != entries.end() && it->seq == seq && it->component) {
        it->component = nullptr;
        ++holes;
    }
}

void PhaseList::Clear() {
    entries.clear();
    pending.clear();
    holes = 0;
}

void PhaseList::Settle() {
    // Folding holes or pending entries in would move the entries a running walk is reading.
    ISLE_ASSERT(!walking, "a phase list settled inside its own walk");
    if (holes > 0) {
        std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
        holes = 0;
    }
    if (!pending.empty()) {
        auto moved = std::move(pending);
        pending.clear();
        for (const Entry& e : moved) Insert(e.component, e.seq);
    }
}
