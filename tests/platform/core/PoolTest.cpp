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

// Components of two types made turn about, as a scene makes them: each type's blocks still follow
// one another in memory, and a freed block goes back to its own type's pool only.
TEST(PoolArena, EachKindKeepsItsBlocksTogether) {
    PoolArena arena;
    const Pool::Kind a = arena.NewKind(), b = arena.NewKind();
    constexpr std::size_t kSize = 80;
    std::vector<char*> as, bs, shared;
    for (int i = 0; i < 400; ++i) {
        as.push_back(static_cast<char*>(arena.Allocate(kSize, a)));
        bs.push_back(static_cast<char*>(arena.Allocate(kSize, b)));
        shared.push_back(static_cast<char*>(arena.Allocate(kSize)));
    }
    for (const auto* blocks : {&as, &bs}) {
        std::size_t adjacent = 0;
        for (std::size_t i = 1; i < blocks->size(); ++i)
            adjacent += (*blocks)[i] == (*blocks)[i - 1] + kSize;
        // Only a step into a new chunk breaks the run.
        const std::size_t chunks = blocks->size() * kSize / PoolArena::kChunkBytes + 1;
        EXPECT_GE(adjacent, blocks->size() - 1 - chunks);
    }
    std::set<char*> all(as.begin(), as.end());
    all.insert(bs.begin(), bs.end());
    all.insert(shared.begin(), shared.end());
    EXPECT_EQ(all.size(), as.size() + bs.size() + shared.size());

    arena.Free(as[10], kSize);
    arena.Free(bs[20], kSize);
    char* fresh = static_cast<char*>(arena.Allocate(kSize));
    EXPECT_EQ(all.count(fresh), 0u);
    EXPECT_EQ(arena.Allocate(kSize, b), bs[20]);
    EXPECT_EQ(arena.Allocate(kSize, a), as[10]);

    // A kind serves one size; another size of that kind comes from the shared pools.
    void* other = arena.Allocate(2 * kSize, a);
    arena.Free(other, 2 * kSize);
    EXPECT_EQ(arena.Allocate(2 * kSize), other);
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
