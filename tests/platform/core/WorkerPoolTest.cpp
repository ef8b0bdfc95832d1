/*
 * Runs ParallelFor with and without worker threads and checks that the pieces cover every index
 * exactly once per call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/core/WorkerPool.h"

TEST(WorkerPool, EveryIndexRunsOnceInPiecesOfAtMostTheChunk) {
    WorkerPool pool(3);
    // The calling thread works too, so three workers make four.
    EXPECT_EQ(pool.Threads(), 4);
    // With pieces of 7 these cover no work, less than one piece, a short last piece (1000 = 142 ×
    // 7 + 6) and an exact fit (1001 = 143 × 7).
    for (size_t count : {size_t{0}, size_t{1}, size_t{5}, size_t{1000}, size_t{1001}}) {
        std::vector<std::atomic<int>> hits(count);
        std::atomic<bool> oversized{false};
        // Many rounds: a worker that wakes late must not touch a finished job.
        for (int round = 0; round < 50; ++round)
            pool.ParallelFor(count, 7, [&](size_t b, size_t e) {
                if (e - b > 7 || e > count) oversized = true;
                for (size_t i = b; i < e; ++i) ++hits[i];
            });
        EXPECT_FALSE(oversized);
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(hits[i], 50) << count << " " << i;
    }
}

TEST(WorkerPool, WithoutWorkersTheCallerDoesItAll) {
    WorkerPool pool(0);
    // A plain vector needs no lock here, because the caller is the one thread running pieces.
    std::vector<int> order;
    pool.ParallelFor(10, 4, [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i) order.push_back(static_cast<int>(i));
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
