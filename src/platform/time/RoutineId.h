#pragma once

#include <cstdint>

// Identifies a started routine; tests false once it has finished or was stopped.
struct RoutineId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const RoutineId&) const = default;
};
