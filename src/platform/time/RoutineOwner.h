#pragma once

#include <cstdint>

// Something routines belong to (a component's record). The scheduler threads the owner's running
// routines, in the order they started, on a list through its own slot table and keeps its ends
// here, so that the owner can stop them all when it is deactivated or destroyed, and starting or
// ending a routine allocates nothing. An owner must outlive its routines and stay where it is
// while it has any.
class RoutineOwner {
public:
    bool Empty() const { return first == 0; }

private:
    friend class RoutineScheduler;
    uint32_t first = 0;  // the slot of the earliest started routine still running; 0: none
    uint32_t last = 0;
};
