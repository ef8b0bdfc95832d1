#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/Pool.h"

namespace {

struct Block {
    unsigned char* p;
    std::size_t size;
};

void Fill(const Block& b) {
    std::memset(b.p, static_cast<int>(b.size & 0xff), b.size);
}

bool Intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.p[i] != static_cast<unsigned char>(b.size & 0xff)) return false;
    return true;
}

}  // namespace

// The arena is the code release builds run for every component; it is exercised here directly,
// so sanitizer builds (which give the engine the plain heap) test it too.
TEST(PoolArena, BlocksAreAlignedDisjointAndReusedAcrossChunks) {
    PoolArena arena;
    std::vector<Block> live;
    // Enough of every size to cross several chunk boundaries per class, plus sizes the arena
    // passes to the heap.
    for (std::size_t size : {1u, 16u, 17u, 100u, 1000u, 1024u, 1025u, 5000u})
        for (int i = 0; i < 200; ++i) {
            Block b{static_cast<unsigned char*>(arena.Allocate(size)), size};
            ASSERT_NE(b.p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % alignof(std::max_align_t), 0u);
            Fill(b);
            live.push_back(b);
        }
    EXPECT_GT(arena.ChunkCount(), 6u);
    for (const Block& b : live) ASSERT_TRUE(Intact(b)) << b.size;

    // Free every other block; the next requests of the same sizes take exactly those back.
    std::set<unsigned char*> freed;
    std::vector<Block> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 2 == 0 && live[i].size <= PoolArena::kMaxPooled) {
            freed.insert(live[i].p);
            arena.Free(live[i].p, live[i].size);
        } else {
            kept.push_back(live[i]);
        }
    }
    const std::size_t chunks = arena.ChunkCount();
    std::size_t reused = 0;
    for (std::size_t size : {1u, 16u, 17u, 100u, 1000u, 1024u})
        for (int i = 0; i < 100; ++i) {
            Block b{static_cast<unsigned char*>(arena.Allocate(size)), size};
            reused += freed.count(b.p);
            Fill(b);
            kept.push_back(b);
        }
    EXPECT_EQ(reused, freed.size());
    EXPECT_EQ(arena.ChunkCount(), chunks);
    for (const Block& b : kept) EXPECT_TRUE(Intact(b)) << b.size;
    for (const Block& b : kept) arena.Free(b.p, b.size);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(PoolArenaDeathTest, UseAfterFreeInsideTheArenaIsCaught) {
    EXPECT_DEATH(
        {
            PoolArena arena;
            auto* p = static_cast<volatile char*>(arena.Allocate(64));
            arena.Free(const_cast<char*>(p), 64);
            p[8] = 1;
        },
        "use-after-poison");
}
#endif
