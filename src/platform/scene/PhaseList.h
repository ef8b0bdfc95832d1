#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

// The components of one type that take part in one per-frame phase, in creation order.
// Removal leaves a hole (so a running walk never shifts), insertion during a walk waits in
// `pending`; both are folded in before the next walk. The components and their creation numbers
// are kept apart, so a walk reads nothing but the pointers it calls through.
class PhaseList {
public:
    void Insert(Component* c, uint64_t seq);
    void Remove(uint64_t seq);
    void Clear();
    bool Empty() const { return components.empty() && pending.empty(); }

    // Walks the live entries present when the walk starts; `call` is inlined per type.
    template <class F>
    void Walk(F&& call) {
        Settle();
        walking = true;
        // Entries are only nulled during the walk, never moved, so the array stays where it is.
        Component* const* list = components.data();
        const size_t n = components.size();
        // Settling leaves no hole, so until a callback removes an entry (a hole is counted) the
        // loop calls without testing; a callback that is plain arithmetic touches nothing the
        // loop reads, so the test on `holes` is made once and the loop is the calls alone.
        size_t i = 0;
        for (; i < n && holes == 0; ++i) call(list[i]);
        for (; i < n; ++i) {
            if (Component* c = list[i]) call(c);
        }
        walking = false;
    }

    // The first live entry (in creation order) that `pred` accepts, or null.
    template <class P>
    Component* FindFirst(P&& pred) {
        Settle();
        for (Component* c : components)
            if (c && pred(c)) return c;
        return nullptr;
    }

private:
    struct Pending {
        Component* component;
        uint64_t seq;
    };

    void Settle();
    void Place(Component* c, uint64_t seq);

    std::vector<Component*> components;  // null where one was removed
    std::vector<uint64_t> seqs;          // ascending, beside `components`
    std::vector<Pending> pending;
    size_t holes = 0;
    bool walking = false;
};
