#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// Pools for the engine's many small, long-lived allocations (components, routine frames). Each
// component type has a pool of its own (a kind), so one type's components sit together in
// memory, mostly in creation order, and a phase walking them reads memory in order. Routine
// frames share pools by size. Main thread only.
//
// AddressSanitizer builds hand the engine's allocations to the global heap, so its leak and
// use-after-free checks see every component; the pool's own code is still tested there through
// a PoolArena of the test's own (and its freed blocks are poisoned, so a use after free in the
// arena is caught as well).
namespace Pool {
// Which pool a block comes from: 0 is the pools shared by size, each other kind has its own.
struct Kind {
    uint32_t id = 0;
};
Kind NewKind();
void* Allocate(std::size_t size, Kind kind = {});
void Free(void* p, std::size_t size) noexcept;
}  // namespace Pool

// One set of pools: 16-byte granules up to 1 KiB, carved from 64 KiB chunks, each of which serves
// one size class or one kind; larger or empty requests go to the global heap. A freed block
// returns to the pool its chunk serves and is reused by that pool's next request. Memory returns
// to the system only when the arena is destroyed.
class PoolArena {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kMaxPooled = 1024;
    static constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

    PoolArena() = default;
    PoolArena(const PoolArena&) = delete;
    PoolArena& operator=(const PoolArena&) = delete;
    ~PoolArena();

    // A pool of its own. Its blocks all have the size of its first request; a request of
    // another size is served by the shared pools.
    Pool::Kind NewKind();
    void* Allocate(std::size_t size, Pool::Kind kind = {});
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
        std::size_t block = 0;
    };
    // The first granule of every chunk names the pool it serves, so a block finds its way back.
    struct ChunkHeader {
        SizeClass* owner;
    };
    static_assert(sizeof(ChunkHeader) <= kGranule);
    static constexpr std::size_t kClasses = kMaxPooled / kGranule;

    SizeClass& ClassFor(std::size_t size, Pool::Kind kind);

    SizeClass classes[kClasses];
    std::deque<SizeClass> kinds;  // a deque: chunk headers point into it
    std::vector<void*> chunks;
};
