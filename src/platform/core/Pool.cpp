#include "platform/core/Pool.h"

#include <memory>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pools {
    SizeClass classes[kClasses];
    std::vector<std::unique_ptr<char[]>> chunks;
};

Pools& State() {
    // Never destroyed: objects freed during static destruction must still find their pool.
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseHeap = true;
#else
constexpr bool kUseHeap = false;
#endif

}  // namespace

void* Pool::Allocate(std::size_t size) {
    if (kUseHeap || size == 0 || size > kMaxPooled) return ::operator new(size);
    Pools& pools = State();
    SizeClass& c = pools.classes[ClassOf(size)];
    if (c.free) {
        FreeNode* n = c.free;
        c.free = n->next;
        return n;
    }
    const std::size_t block = (ClassOf(size) + 1) * kGranule;
    if (c.cursor + block > c.end) {
        pools.chunks.push_back(std::make_unique<char[]>(kChunkBytes));
        c.cursor = pools.chunks.back().get();
        c.end = c.cursor + kChunkBytes;
    }
    void* p = c.cursor;
    c.cursor += block;
    return p;
}

void Pool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (kUseHeap || size == 0 || size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    SizeClass& c = State().classes[ClassOf(size)];
    auto* n = static_cast<FreeNode*>(p);
    n->next = c.free;
    c.free = n;
}
