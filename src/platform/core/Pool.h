#pragma once

#include <cstddef>

// Size-class pools for the engine's many small, long-lived allocations (components, routine
// frames). Objects of one type are the same size and come from one pool, mostly in creation
// order, so walking one type's components touches memory in order. Main thread only.
// Sanitizer builds use the global heap so that use-after-free is still caught.
namespace Pool {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;
}  // namespace Pool
