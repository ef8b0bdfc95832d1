#include "platform/core/Pool.h"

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

std::size_t ClassOf(std::size_t size) {
    return (size + PoolArena::kGranule - 1) / PoolArena::kGranule - 1;
}

PoolArena& Shared() {
    // Never destroyed: objects freed during static destruction must still find their pool.
    static PoolArena* arena = new PoolArena();
    return *arena;
}

}  // namespace

PoolArena::~PoolArena() {
    // Blocks still poisoned would trip the sanitizer when the heap reuses the chunk.
    for (auto& chunk : chunks) ISLE_UNPOISON(chunk.get(), kChunkBytes);
}

void* PoolArena::Allocate(std::size_t size) {
    if (size == 0 || size > kMaxPooled) return ::operator new(size);
    SizeClass& c = classes[ClassOf(size)];
    const std::size_t block = (ClassOf(size) + 1) * kGranule;
    if (c.free) {
        FreeNode* n = c.free;
        ISLE_UNPOISON(n, block);
        c.free = n->next;
        return n;
    }
    // Compare what is left rather than moving the cursor past the end (or off a null cursor).
    if (static_cast<std::size_t>(c.end - c.cursor) < block) {
        chunks.push_back(std::make_unique<char[]>(kChunkBytes));
        c.cursor = chunks.back().get();
        c.end = c.cursor + kChunkBytes;
    }
    void* p = c.cursor;
    c.cursor += block;
    return p;
}

void PoolArena::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    SizeClass& c = classes[ClassOf(size)];
    auto* n = static_cast<FreeNode*>(p);
    n->next = c.free;
    c.free = n;
    ISLE_POISON(n, (ClassOf(size) + 1) * kGranule);
}

void* Pool::Allocate(std::size_t size) {
    if (kUseHeap) return ::operator new(size);
    return Shared().Allocate(size);
}

void Pool::Free(void* p, std::size_t size) noexcept {
    if (kUseHeap) {
        ::operator delete(p);
        return;
    }
    Shared().Free(p, size);
}
