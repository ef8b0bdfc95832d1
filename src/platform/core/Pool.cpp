/*
 * Serves small blocks from pools by size or by kind. Allocate picks a pool, takes a block off its
 * free list or else cuts one from its current chunk, and gets a new chunk when too little is left.
 * Free finds the same pool through the header at the start of the block's chunk and puts the block
 * on its list. Pool::Allocate and Pool::Free pass requests to one shared arena, or to the global
 * heap under AddressSanitizer.
 */
#include "platform/core/Pool.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ISLE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLE_POOL_ASAN 1
#endif
#endif

#ifdef ISLE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define ISLE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ISLE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
constexpr bool kUseHeap = true;
#else
#define ISLE_POISON(p, n) ((void)(p), (void)(n))
#define ISLE_UNPOISON(p, n) ((void)(p), (void)(n))
constexpr bool kUseHeap = false;
#endif

namespace {

constexpr std::align_val_t kChunkAlign{PoolArena::kChunkBytes};

// Rounds up to whole granules: 1 to 16 bytes give 16, 17 gives 32, and 1024 stays 1024.
std::size_t BlockOf(std::size_t size) {
    return (size + PoolArena::kGranule - 1) / PoolArena::kGranule * PoolArena::kGranule;
}

PoolArena& Shared() {
    // Never destroyed: objects freed during static destruction must still find their pool.
    static PoolArena* arena = new PoolArena();
    return *arena;
}

}  // namespace

PoolArena::~PoolArena() {
    for (void* chunk : chunks) {
        // Blocks still poisoned would trip the sanitizer when the heap reuses the chunk.
        ISLE_UNPOISON(chunk, kChunkBytes);
        ::operator delete(chunk, kChunkAlign);
    }
}

// An id is one more than the kind's index in `kinds`, which leaves 0 for the shared pools.
Pool::Kind PoolArena::NewKind() {
    kinds.emplace_back();
    return Pool::Kind{static_cast<uint32_t>(kinds.size())};
}

PoolArena::SizeClass& PoolArena::ClassFor(std::size_t size, Pool::Kind kind) {
    const std::size_t block = BlockOf(size);
    if (kind.id > 0 && kind.id <= kinds.size()) {
        SizeClass& own = kinds[kind.id - 1];
        // The first request fixes the kind's block size. If it is 40 bytes, the block is 48, so
        // later requests of 33 to 48 bytes stay here and others go to the shared pools.
        if (own.block == 0) own.block = block;
        if (own.block == block) return own;
    }
    // Index 0 holds 16-byte blocks and index 63 holds 1024-byte ones. Allocate turns away size 0
    // and sizes above kMaxPooled beforehand, since either would index outside the array.
    SizeClass& shared = classes[block / kGranule - 1];
    shared.block = block;
    return shared;
}

void* PoolArena::Allocate(std::size_t size, Pool::Kind kind) {
    if (size == 0 || size > kMaxPooled) return ::operator new(size);
    SizeClass& c = ClassFor(size, kind);
    if (c.free) {
        FreeNode* n = c.free;
        // The link to the next free block lies inside the block itself, so the block must be
        // unpoisoned before `next` is read.
        ISLE_UNPOISON(n, c.block);
        c.free = n->next;
        return n;
    }
    // Compare what is left rather than moving the cursor past the end (or off a null cursor).
    if (static_cast<std::size_t>(c.end - c.cursor) < c.block) {
        auto* chunk = static_cast<char*>(::operator new(kChunkBytes, kChunkAlign));
        chunks.push_back(chunk);
        reinterpret_cast<ChunkHeader*>(chunk)->owner = &c;
        // Skips the header's granule. The 65520 bytes left hold 4095 blocks of 16 bytes, or 63 of
        // 1024 with the tail unused.
        c.cursor = chunk + kGranule;
        c.end = chunk + kChunkBytes;
    }
    void* p = c.cursor;
    c.cursor += c.block;
    return p;
}

void PoolArena::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    // Must match the test in Allocate, and `size` must be the size requested there: a block from
    // the global heap has no chunk header to look up.
    if (size == 0 || size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    // Chunks are aligned to their size: the start of a block's chunk is its address rounded down.
    char* block = static_cast<char*>(p);
    const char* chunk = block - (reinterpret_cast<std::uintptr_t>(p) & (kChunkBytes - 1));
    SizeClass& c = *reinterpret_cast<const ChunkHeader*>(chunk)->owner;
    auto* n = static_cast<FreeNode*>(p);
    n->next = c.free;
    c.free = n;
    // Comes last, because the lines above still write the link into the block.
    ISLE_POISON(n, c.block);
}

Pool::Kind Pool::NewKind() {
    return Shared().NewKind();
}

void* Pool::Allocate(std::size_t size, Kind kind) {
    if (kUseHeap) return ::operator new(size);
    return Shared().Allocate(size, kind);
}

void Pool::Free(void* p, std::size_t size) noexcept {
    if (kUseHeap) {
        ::operator delete(p);
        return;
    }
    Shared().Free(p, size);
}
