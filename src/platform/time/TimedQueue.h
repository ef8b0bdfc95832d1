#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

// Entries due at a time, taken in order of (due time, scheduling order). Entries pushed while the
// queue is being drained wait for the next drain, so nothing scheduled during a phase runs in it.
//
// Waits of one length scheduled in order arrive already sorted, which is the common case: a new
// batch is then appended (or merged) in linear time, with no per-entry heap work.
template <class Payload>
class TimedQueue {
public:
    // Entries of equal due time keep the order they were pushed in: every step that reorders
    // (stable sort, in-place merge of older before newer) is stable, so no sequence number is kept.
    struct Entry {
        double due;
        Payload payload;
    };

    void Push(double due, Payload payload) {
        pendingSorted = pendingSorted && (pending.empty() || pending.back().due <= due);
        pending.push_back({due, payload});
    }

    // Calls `take(payload)` for every entry due at `now`, in order; returns how many ran. A taker
    // that accepts a second argument also gets the entry a few places ahead (or null), to prefetch.
    template <class F>
    size_t Drain(double now, F&& take) {
        Settle();
        size_t ran = 0;
        // `take` may push; pushes go to `pending`, so `queue` is stable during the walk.
        while (head < queue.size() && queue[head].due <= now) {
            Payload p = queue[head].payload;
            ++head;
            ++ran;
            if constexpr (std::is_invocable_v<F, const Payload&, const Payload*>) {
                constexpr size_t kAhead = 8;
                const Payload* ahead =
                    head + kAhead < queue.size() ? &queue[head + kAhead].payload : nullptr;
                take(p, ahead);
            } else {
                take(p);
            }
        }
        return ran;
    }

    // Applies `edit(payload&)` to every waiting entry (used to cancel entries in place).
    template <class F>
    void ForEach(F&& edit) {
        for (size_t i = head; i < queue.size(); ++i) edit(queue[i].payload);
        for (Entry& e : pending) edit(e.payload);
    }

    size_t Size() const { return queue.size() - head + pending.size(); }
    void Clear() {
        queue.clear();
        pending.clear();
        pendingSorted = true;
        head = 0;
    }

private:
    static bool Before(const Entry& a, const Entry& b) { return a.due < b.due; }

    void Settle() {
        if (head > 0 && head * 2 >= queue.size()) {
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        if (pending.empty()) return;
        if (head == queue.size()) {
            // Nothing left waiting: the new batch becomes the queue without a copy.
            queue.clear();
            head = 0;
            std::swap(queue, pending);
            if (!pendingSorted) std::stable_sort(queue.begin(), queue.end(), Before);
            pendingSorted = true;
            return;
        }
        if (!pendingSorted) std::stable_sort(pending.begin(), pending.end(), Before);
        pendingSorted = true;
        const size_t mid = queue.size();
        queue.insert(queue.end(), pending.begin(), pending.end());
        pending.clear();
        if (mid > head && Before(queue[mid], queue[mid - 1]))
            std::inplace_merge(queue.begin() + static_cast<std::ptrdiff_t>(head),
                               queue.begin() + static_cast<std::ptrdiff_t>(mid), queue.end(),
                               Before);
    }

    std::vector<Entry> queue;
    std::vector<Entry> pending;
    size_t head = 0;
    bool pendingSorted = true;  // pushes so far came in order
};
