#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsEvent.h"

class btOverlappingPairCache;
class Collider;

// Which volume pairs overlap, step to step.
class VolumeTracker {
public:
    struct Pair {
        uint64_t key;
        Collider* a;  // lower id
        Collider* b;
    };

    // The collider pairs the broad phase puts together in which at least one side is a volume,
    // one side moves (has a body or is a character controller) and the sides belong to
    // different owners. Overlap is not tested here.
    static void Candidates(btOverlappingPairCache& cache, std::vector<Pair>& out);

    // Compares the pairs overlapping now (sorted by key) with the last step's: appends the exits,
    // then the enters, then the stays, and keeps `now` for the next step.
    void Update(std::vector<Pair>& now, std::vector<PhysicsEvent>& events);
    // Ends every pair of `c`, appending an exit for the other side of each.
    void Remove(const Collider& c, std::vector<PhysicsEvent>& events);
    bool Empty() const { return pairs.empty(); }
    size_t Count() const { return pairs.size(); }

private:
    std::vector<Pair> pairs;  // sorted by key
    std::vector<PhysicsEvent> enters, stays;
};
