#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

// Components in creation order, for a system that serves them: they join when enabled and leave
// when disabled. A walk may run inside another walk and may change the list: a component that
// leaves leaves a hole, so no walk skips or repeats one, and one that joins waits for the next
// walk (a component enabled by another's callback is served from the next frame).
class ComponentList {
public:
    // Joining twice, or leaving a list one is not in, does nothing.
    void Add(Component& c);
    void Remove(const Component& c);
    bool Contains(const Component& c) const;
    size_t Count() const;
    void Clear();

    template <class F>
    void ForEach(F&& call) {
        if (walking == 0) Settle();
        ++walking;
        const size_t n = entries.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = entries[i].component) call(c);
        --walking;
    }

private:
    struct Entry {
        Component* component;
        uint64_t seq;
    };
    std::vector<Entry>::iterator Place(uint64_t seq);
    std::vector<Entry>::const_iterator Place(uint64_t seq) const;
    void Insert(Component& c, uint64_t seq);
    void Settle();

    std::vector<Entry> entries;  // by seq; null where a component left during a walk
    std::vector<Entry> pending;  // joined during a walk
    size_t holes = 0;
    int walking = 0;
};
