#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Size-class pools for the engine's many small, long-lived allocations (components, routine
// frames). Objects of one type are the same size and come from one pool, mostly in creation
// order, so walking one type's components touches memory in order. Main thread only.
//
// AddressSanitizer builds hand the engine's allocations to the global heap, so its leak and
// use-after-free checks see every component; the pool's own code is still tested there through
// a PoolArena of the test's own (and its freed blocks are poisoned, so a use after free in the
// arena is caught as well).
namespace Pool {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;
}  // namespace Pool

// One set of size classes: 16-byte granules up to 1 KiB, carved from 64 KiB chunks; larger or
// empty requests go to the global heap. Freed blocks are reused by the next request of their
// class. Memory returns to the system only when the arena is destroyed.
class PoolArena {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kMaxPooled = 1024;
    static constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

    PoolArena() = default;
    PoolArena(const PoolArena&) = delete;
    PoolArena& operator=(const PoolArena&) = delete;
    ~PoolArena();

    void* Allocate(std::size_t size);
    void Free(void* p, std::size_t size) noexcept;
    std::size_t ChunkCount() const { return chunks.size(); }

private:
    struct FreeNode {
        FreeNode* next;
    };
    struct SizeClass {
        FreeNode* free = nullptr;
        char* cursor = nullptr;
        char* end = nullptr;
    };
    static constexpr std::size_t kClasses = kMaxPooled / kGranule;

    SizeClass classes[kClasses];
    std::vector<std::unique_ptr<char[]>> chunks;
};
