#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

// The components of one type that take part in one per-frame phase, in creation order.
// Removal leaves a hole (so a running walk never shifts), insertion during a walk waits in
// `pending`; both are folded in before the next walk.
class PhaseList {
public:
    struct Entry {
        Component* component;
        uint64_t seq;
    };

    void Insert(Component* c, uint64_t seq);
    void Remove(uint64_t seq);
    void Clear();
    bool Empty() const { return entries.empty() && pending.empty(); }

    // Walks the live entries present when the walk starts; `call` is inlined per type.
    template <class F>
    void Walk(F&& call) {
        Settle();
        walking = true;
        const size_t n = entries.size();
        for (size_t i = 0; i < n; ++i) {
            if (Component* c = entries[i].component) call(c);
        }
        walking = false;
    }

    // The first live entry (in creation order) that `pred` accepts, or null.
    template <class P>
    Component* FindFirst(P&& pred) {
        Settle();
        for (const Entry& e : entries)
            if (e.component && pred(e.component)) return e.component;
        return nullptr;
    }

private:
    void Settle();

    std::vector<Entry> entries;
    std::vector<Entry> pending;
    size_t holes = 0;
    bool walking = false;
};
