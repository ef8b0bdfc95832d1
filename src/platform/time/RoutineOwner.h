#pragma once

#include <vector>

#include "platform/time/Routine.h"

// Something routines belong to (a component). The scheduler keeps the list of its running
// routines up to date, so that the owner can stop them all when it is deactivated or destroyed.
class RoutineOwner {
public:
    const std::vector<RoutineId>& OwnedRoutines() const { return routines; }

protected:
    RoutineOwner() = default;
    ~RoutineOwner() = default;
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;

private:
    friend class RoutineScheduler;
    std::vector<RoutineId> routines;
};
