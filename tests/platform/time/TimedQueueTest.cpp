#include "platform/time/TimedQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Model {
    struct Item {
        double due;
        int id;
    };
    std::vector<Item> waiting;  // in push order
    std::vector<Item> sealed;

    void Push(double due, int id) { waiting.push_back({due, id}); }
    void Seal() {
        sealed.insert(sealed.end(), waiting.begin(), waiting.end());
        waiting.clear();
    }
    std::vector<int> Drain(double now) {
        std::stable_sort(sealed.begin(), sealed.end(),
                         [](const Item& a, const Item& b) { return a.due < b.due; });
        std::vector<int> out;
        size_t n = 0;
        while (n < sealed.size() && sealed[n].due <= now) out.push_back(sealed[n++].id);
        sealed.erase(sealed.begin(), sealed.begin() + static_cast<std::ptrdiff_t>(n));
        return out;
    }
};

// Frames of random pushes, against a plain sorted list: short, equal, overdue, block-crossing,
// level-crossing and very long delays, frames of uneven length and the odd long jump in time.
TEST(TimedQueue, TakesEntriesInDueThenSchedulingOrderAcrossTheWheel) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        TimedQueue<int> queue;
        Model model;
        double now = 0;
        int id = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            queue.Seal();
            model.Seal();
            const int pushes = static_cast<int>(rng() % 6);
            for (int i = 0; i < pushes; ++i) {
                double delay = 0;
                switch (rng() % 8) {
                    case 0:
                        delay = 0;
                        break;  // next frame
                    case 1:
                        delay = -1.5;
                        break;  // already overdue
                    case 2:
                        delay = 0.5;
                        break;  // equal delays pile up
                    case 3:
                        delay = static_cast<double>(rng() % 1000) / 100.0;
                        break;  // up to 10 s: crosses blocks
                    case 4:
                        delay = static_cast<double>(rng() % 3000);
                        break;  // beyond the second level
                    default:
                        delay = static_cast<double>(rng() % 100) / 1000.0;
                        break;
                }
                queue.Push(now + delay, id);
                model.Push(now + delay, id);
                ++id;
            }
            std::vector<int> got;
            queue.Drain(now, [&](int v) { got.push_back(v); });
            ASSERT_EQ(got, model.Drain(now)) << "seed " << seed << " frame " << frame;
            ASSERT_EQ(queue.Size(), model.sealed.size() + model.waiting.size());
            now += (frame % 500 == 499) ? 700.0 : static_cast<double>(1 + rng() % 40) / 1000.0;
        }
    }
}

// A call made long in advance and one made later for the same moment: the earlier one still runs
// first, though they reached the wheel's near levels by different ways.
TEST(TimedQueue, EqualDueTimesKeepSchedulingOrderAcrossLevels) {
    TimedQueue<int> queue;
    queue.Push(1100, 1);  // beyond both levels at first
    queue.Seal();
    std::vector<int> got;
    for (double now = 0; now <= 100; now += 0.5) queue.Drain(now, [&](int v) { got.push_back(v); });
    queue.Push(1100, 2);
    queue.Push(1099.99, 3);
    queue.Push(1100, 4);
    queue.Seal();
    for (double now = 100; now <= 1101; now += 0.25)
        queue.Drain(now, [&](int v) { got.push_back(v); });
    EXPECT_EQ(got, (std::vector<int>{3, 1, 2, 4}));
}

TEST(TimedQueue, PushesDuringADrainWaitForTheNextSeal) {
    TimedQueue<int> queue;
    queue.Push(0, 1);
    queue.Seal();
    std::vector<int> got;
    queue.Drain(1, [&](int v) {
        got.push_back(v);
        queue.Push(0, v + 1);
    });
    EXPECT_EQ(got, std::vector<int>{1});
    queue.Seal();
    queue.Drain(1, [&](int v) { got.push_back(v); });
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST(TimedQueue, ForEachReachesEveryLevelAndAClearInsideADrainStopsIt) {
    TimedQueue<int> queue;
    for (double due : {0.1, 3.0, 9.0, 5000.0}) queue.Push(due, static_cast<int>(due * 10));
    queue.Seal();
    queue.Push(0.2, 2);  // not sealed yet
    std::vector<int> seen;
    queue.ForEach([&](int& v) { seen.push_back(v); });
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 30, 90, 50000}));

    queue.Seal();
    int ran = 0;
    queue.Drain(10000, [&](int) {
        ++ran;
        queue.Clear();
    });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(queue.Size(), 0u);
    queue.Push(10001, 7);
    queue.Seal();
    std::vector<int> after;
    queue.Drain(10001, [&](int v) { after.push_back(v); });
    EXPECT_EQ(after, std::vector<int>{7});
}

// A run refilled in place: what was written over it comes due as if pushed, ahead of what was
// pushed after it; the rest of a slot that was not yet due stays; a push made before the run
// forbids keeping anything.
TEST(TimedQueue, WhatARunKeepsInPlaceComesDueAsPushedAheadOfLaterPushes) {
    using Entry = TimedQueue<int>::Entry;
    TimedQueue<int> queue;
    for (int v : {1, 2, 3}) queue.Push(1.0, v);
    queue.Push(1.001, 4);  // the same slot, not yet due at 1.0
    queue.Seal();
    std::vector<int> got;
    bool allowed = false;
    queue.DrainRuns(1.0, [&](Entry* run, size_t n, bool mayKeep) -> size_t {
        allowed = mayKeep;
        for (size_t i = 0; i < n; ++i) got.push_back(run[i].payload);
        run[0] = {2.0, 10};
        run[1] = {2.0, 11};
        queue.Push(1.5, 12);  // after those, though due earlier
        return 2;
    });
    EXPECT_TRUE(allowed);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Size(), 4u);

    queue.Seal();
    queue.Push(0, 99);  // pushed before the next run: nothing may be kept
    const auto collect = [&](Entry* run, size_t n, bool mayKeep) -> size_t {
        allowed = mayKeep;
        for (size_t i = 0; i < n; ++i) got.push_back(run[i].payload);
        return 0;
    };
    queue.DrainRuns(3.0, collect);
    EXPECT_FALSE(allowed);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 12, 10, 11}));

    // The whole slot taken and refilled: its buffer goes on as what was pushed.
    queue.Seal();
    got.clear();
    queue.DrainRuns(4.0, [&](Entry* run, size_t n, bool) -> size_t {
        for (size_t i = 0; i < n; ++i) {
            got.push_back(run[i].payload);
            run[i] = {5.0, run[i].payload + 1};
        }
        return n;
    });
    queue.Push(5.0, 7);
    queue.Seal();
    queue.DrainRuns(5.0, collect);
    EXPECT_EQ(got, (std::vector<int>{99, 100, 7}));
    EXPECT_EQ(queue.Size(), 0u);
}

}  // namespace
