#pragma once

#include <cstdint>

#include "platform/time/RoutineOwner.h"

class ComponentType;
class SceneObject;

// What the engine keeps about a component beside it rather than in it: its object, type,
// creation number, lifecycle flags and routines. A phase walk reads none of it, so keeping it
// out of the component leaves the component itself small (a type with a float or two is sixteen
// bytes) and a walk over one type's components reads little memory.
//
// Records are found by the component's object-table slot, in pages that never move (nor are
// freed: components destroyed during static destruction still find theirs), so the scheduler
// may hold on to a record's routine list while records are added.
struct ComponentRecord {
    SceneObject* owner = nullptr;
    const ComponentType* type = nullptr;
    uint64_t seq = 0;
    RoutineOwner routines;
    bool enabled = true;
    bool created = false;      // OnCreate has run
    bool started = false;      // OnStart has run
    bool live = false;         // OnEnable has run and OnDisable has not
    bool listed = false;       // in the phase lists of its type
    bool startQueued = false;  // waits in the world's start queue
    bool destroying = false;

    // The record of the component in `slot`, which Claim made ready.
    static ComponentRecord& At(uint32_t slot);
    // A fresh record for a component just given `slot`.
    static ComponentRecord& Claim(uint32_t slot);

private:
    static constexpr uint32_t kPageBits = 10;
    static constexpr uint32_t kPageMask = (1u << kPageBits) - 1;
    struct Page;
    static constexpr uint32_t kMaxPages = 1u << 16;  // 64 M objects alive at once
    static Page* pages[kMaxPages];
};

struct ComponentRecord::Page {
    ComponentRecord records[1u << kPageBits];
};

inline ComponentRecord& ComponentRecord::At(uint32_t slot) {
    return pages[slot >> kPageBits]->records[slot & kPageMask];
}
