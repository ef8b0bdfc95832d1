#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

// Entries due at a time, taken in order of (due time, scheduling order). Entries pushed during a
// frame join the queue when the next frame seals it, so nothing scheduled in a frame runs in that
// frame: a one-frame wait made in Tick resumes in the next frame, as does a zero-second one.
//
// A hierarchical timing wheel, so that scheduling and firing cost the same however much is
// waiting: level 0 has a slot per 1/128 s over the current 4 s block, level 1 a slot per 4 s block
// over the next 1024 s, and what lies further waits in a plain list until its block comes near.
// A slot is put in order (due, then scheduling order) only when the wheel reaches it, and the
// slots keep their capacity, so a steady stream of calls allocates nothing.
template <class Payload>
class TimedQueue {
public:
    // Every slot holds its entries in scheduling order (see EnterBlock), so sorting a slot
    // stably by due time alone gives the order of (due time, scheduling order).
    struct Entry {
        double due;
        Payload payload;
    };

    void Push(double due, Payload payload) {
        pendingSorted &= lastPendingDue <= due;
        lastPendingDue = due;
        // Growing is out of line, so that an inlined push is a few stores.
        if (pending.data() + pending.size() == pending.data() + pending.capacity()) [[unlikely]]
            PushGrowing({due, payload});
        else
            pending.push_back({due, payload});
    }

    // Calls `take(payload)` for every entry due at `now`, in order; returns how many ran.
    // `take` may push (the entry waits for the next seal), edit entries through ForEach, or Clear.
    template <class F>
    size_t Drain(double now, F&& take) {
        return DrainSlots<false>(now, take);
    }
    // The same, a run of entries at a time, the runs in order:
    // `size_t takeRun(Entry* first, size_t count, bool mayKeep)`. The run stays where it is while
    // it is taken: `takeRun` may push and edit entries through ForEach, but not Clear. Where
    // `mayKeep` (nothing was pushed since the last seal), it may also write what it would push
    // over the entries it has taken, from the first on, in scheduling order and of due times
    // that do not decrease, ahead of whatever it pushes afterwards; it returns how many it wrote,
    // and they count as pushed. A steady stream of equal waits so stays in one buffer.
    template <class F>
    size_t DrainRuns(double now, F&& takeRun) {
        return DrainSlots<true>(now, takeRun);
    }

    // Applies `edit(payload&)` to every waiting entry (used to cancel entries in place).
    template <class F>
    void ForEach(F&& edit) {
        ForEachSet(bits0, [&](size_t i) {
            for (Entry& e : level0[i]) edit(e.payload);
        });
        ForEachSet(bits1, [&](size_t i) {
            for (Entry& e : level1[i]) edit(e.payload);
        });
        for (Entry& e : far) edit(e.payload);
        for (Entry& e : pending) edit(e.payload);
    }

    size_t Size() const { return level0Count + level1Count + far.size() + pending.size(); }

    void Clear() {
        ForEachSet(bits0, [&](size_t i) { level0[i].clear(); });
        ForEachSet(bits1, [&](size_t i) { level1[i].clear(); });
        bits0 = {};
        unsorted0 = {};
        bits1 = {};
        far.clear();
        pending.clear();
        pendingSorted = true;
        lastPendingDue = -HUGE_VAL;
        level0Count = level1Count = 0;
        ++clears;
    }

    // Lets what was pushed so far take part from now on (once a frame, before any drain).
    void Seal() {
        if (pending.empty()) return;
        // The common batch: waits of one length made in one frame (every routine waiting a frame,
        // say) all land in one slot, and arrive in order: they move there in one piece.
        if (pendingSorted && PlacedTick(pending.front()) == PlacedTick(pending.back()) &&
            BlockOf(PlacedTick(pending.front())) == BlockOf(cursor)) {
            const size_t i = Slot0(PlacedTick(pending.front()));
            std::vector<Entry>& slot = level0[i];
            level0Count += pending.size();
            if (slot.empty()) {
                std::swap(slot, pending);
            } else {
                if (Before{}(pending.front(), slot.back())) SetBit(unsorted0, i);
                slot.insert(slot.end(), pending.begin(), pending.end());
            }
            SetBit(bits0, i);
        } else {
            for (const Entry& e : pending) Place(e);
        }
        pending.clear();
        pendingSorted = true;
        lastPendingDue = -HUGE_VAL;
    }

private:
    static constexpr int kTickBits = 7;    // 128 ticks a second
    static constexpr int kLevel0Bits = 9;  // 512 ticks: a 4 s block
    static constexpr int kLevel1Bits = 8;  // 256 blocks: 1024 s
    static constexpr size_t kSlots0 = size_t{1} << kLevel0Bits;
    static constexpr size_t kSlots1 = size_t{1} << kLevel1Bits;
    using Bits0 = std::array<uint64_t, kSlots0 / 64>;
    using Bits1 = std::array<uint64_t, kSlots1 / 64>;

    static int64_t TickOf(double t) {
        // Far beyond any game's length, and keeps the conversion defined for huge or odd inputs.
        constexpr double kLimit = 1e15;
        if (!(t < kLimit)) t = kLimit;
        if (!(t > -kLimit)) t = -kLimit;
        return static_cast<int64_t>(std::floor(t * (1 << kTickBits)));
    }
    static int64_t BlockOf(int64_t tick) { return tick >> kLevel0Bits; }
    static size_t Slot0(int64_t tick) { return static_cast<size_t>(tick) & (kSlots0 - 1); }
    static size_t Slot1(int64_t block) { return static_cast<size_t>(block) & (kSlots1 - 1); }

    template <size_t N>
    static bool TestBit(const std::array<uint64_t, N>& b, size_t i) {
        return (b[i / 64] >> (i % 64)) & 1u;
    }
    template <size_t N>
    static void SetBit(std::array<uint64_t, N>& b, size_t i) {
        b[i / 64] |= uint64_t{1} << (i % 64);
    }
    template <size_t N>
    static void ClearBit(std::array<uint64_t, N>& b, size_t i) {
        b[i / 64] &= ~(uint64_t{1} << (i % 64));
    }
    template <size_t N, class F>
    static void ForEachSet(const std::array<uint64_t, N>& b, F&& f) {
        for (size_t w = 0; w < N; ++w)
            for (uint64_t m = b[w]; m; m &= m - 1)
                f(w * 64 + static_cast<size_t>(std::countr_zero(m)));
    }
    // The first set bit at or after `from` and before `to` (both within one level-0 block), or
    // `to`.
    static int64_t NextSet0(const Bits0& b, int64_t from, int64_t to) {
        for (int64_t t = from; t < to;) {
            const size_t i = Slot0(t);
            const uint64_t m = b[i / 64] >> (i % 64);
            if (m) return std::min(to, t + std::countr_zero(m));
            t += 64 - static_cast<int64_t>(i % 64);
        }
        return to;
    }

    [[gnu::noinline]] void PushGrowing(const Entry& e) { pending.push_back(e); }

    struct Before {
        bool operator()(const Entry& a, const Entry& b) const { return a.due < b.due; }
    };

    // An entry already overdue goes to the slot the wheel stands on: it runs at the next drain,
    // before anything later, and in due order within that slot.
    int64_t PlacedTick(const Entry& e) const { return std::max(TickOf(e.due), cursor); }

    void Place(const Entry& e) {
        const int64_t tick = PlacedTick(e);
        const int64_t block = BlockOf(tick);
        const int64_t current = BlockOf(cursor);
        if (block == current) {
            const size_t i = Slot0(tick);
            if (!level0[i].empty() && Before{}(e, level0[i].back())) SetBit(unsorted0, i);
            level0[i].push_back(e);
            SetBit(bits0, i);
            ++level0Count;
        } else if (block - current < static_cast<int64_t>(kSlots1)) {
            const size_t i = Slot1(block);
            level1[i].push_back(e);
            SetBit(bits1, i);
            ++level1Count;
        } else {
            far.push_back(e);
        }
    }

    template <bool kRuns, class F>
    size_t DrainSlots(double now, F& take) {
        const int64_t nowTick = TickOf(now);
        size_t ran = 0;
        const uint64_t epoch = clears;
        for (;;) {
            if (level0Count > 0 && TestBit(bits0, Slot0(cursor))) {
                ran += DrainSlot<kRuns>(now, nowTick, take, epoch);
                if (epoch != clears) return ran;
            }
            if (cursor >= nowTick) return ran;
            AdvanceTowards(nowTick);
        }
    }

    template <bool kRuns, class F>
    size_t DrainSlot(double now, int64_t nowTick, F& take, uint64_t epoch) {
        const size_t index = Slot0(cursor);
        std::vector<Entry>& slot = level0[index];
        if (TestBit(unsorted0, index)) {
            SortSlot(slot, cursor);
            ClearBit(unsorted0, index);
        }
        // The walk reads through a pointer held across the calls: takers push only into
        // `pending` and edit payloads in place, and a Clear is caught by the epoch.
        const Entry* data = slot.data();
        const size_t size = slot.size();
        size_t due = size;
        if (cursor >= nowTick)
            due = static_cast<size_t>(
                std::upper_bound(data, data + size, now,
                                 [](double t, const Entry& e) { return t < e.due; }) -
                data);
        size_t taken = 0;
        if constexpr (kRuns) {
            if (due == 0) return 0;
            const size_t kept = take(slot.data(), due, pending.empty());
            taken = due;
            if (epoch != clears) return taken;
            if (kept > 0) {
                if (taken == size && pending.empty()) {
                    // The common case: the whole slot was taken and refilled in place, and its
                    // buffer goes on as the list of what was pushed (in order, by contract).
                    std::swap(slot, pending);
                    pending.resize(kept);
                    pendingSorted = true;
                    lastPendingDue = pending.back().due;
                    level0Count -= taken;
                    ClearBit(bits0, index);
                    return taken;
                }
                pending.insert(pending.begin(), slot.begin(),
                               slot.begin() + static_cast<std::ptrdiff_t>(kept));
                pendingSorted = std::is_sorted(pending.begin(), pending.end(), Before{});
                lastPendingDue = pending.back().due;
            }
        } else {
            while (taken < due) {
                const Payload p = data[taken].payload;
                ++taken;
                take(p);
                if (epoch != clears) return taken;
            }
        }
        level0Count -= taken;
        if (taken == size) {
            slot.clear();
            ClearBit(bits0, index);
        } else {
            slot.erase(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(taken));
        }
        return taken;
    }

    // Puts a slot in order. A crowded one (many delays of different lengths end within the same
    // 1/128 s) is first spread over sub-slots by a counting pass, which keeps scheduling order,
    // so that only a few entries a sub-slot are left to sort.
    void SortSlot(std::vector<Entry>& slot, int64_t tick) {
        constexpr size_t kCrowded = 32;
        if (slot.size() <= kCrowded) {
            InsertionSort(slot.begin(), slot.end());
            return;
        }
        constexpr int kSub = 64;
        std::array<uint32_t, kSub + 1> start{};
        subOf.resize(slot.size());
        for (size_t i = 0; i < slot.size(); ++i) {
            // Exact: due · 128 and the tick are within a factor of two of each other, and entries
            // that were already overdue (a fraction below 0) all go to the first sub-slot.
            const double fraction = slot[i].due * (1 << kTickBits) - static_cast<double>(tick);
            const int sub =
                fraction <= 0 ? 0 : std::min(kSub - 1, static_cast<int>(fraction * kSub));
            subOf[i] = static_cast<uint8_t>(sub);
            ++start[static_cast<size_t>(sub) + 1];
        }
        for (int i = 0; i < kSub; ++i) start[i + 1] += start[i];
        scratch.resize(slot.size());
        std::array<uint32_t, kSub + 1> fill = start;
        for (size_t i = 0; i < slot.size(); ++i) scratch[fill[subOf[i]]++] = slot[i];
        for (int i = 0; i < kSub; ++i)
            InsertionSort(scratch.begin() + start[i], scratch.begin() + start[i + 1]);
        // Swapping hands the slot's buffer to the scratch; once the buffers have grown to the
        // crowd they carry, nothing is allocated here.
        std::swap(slot, scratch);
    }

    template <class It>
    static void InsertionSort(It first, It last) {
        for (It i = first; i != last; ++i) {
            Entry e = *i;
            It j = i;
            for (; j != first && Before{}(e, *(j - 1)); --j) *j = *(j - 1);
            *j = e;
        }
    }

    // Moves the wheel on from a slot that is empty now, at most to `target`, skipping empty
    // stretches and bringing the next block's entries down when it crosses into that block.
    void AdvanceTowards(int64_t target) {
        const int64_t blockEnd = (BlockOf(cursor) + 1) << kLevel0Bits;
        if (level0Count > 0) {
            const int64_t next = NextSet0(bits0, cursor + 1, std::min(target + 1, blockEnd));
            if (next < blockEnd) {
                cursor = std::min(next, target);
                return;
            }
        }
        if (target < blockEnd) {
            cursor = target;
            return;
        }
        if (level1Count == 0 && far.empty()) {
            cursor = target;  // nothing waits anywhere: jump straight there
            return;
        }
        cursor = blockEnd;
        EnterBlock(BlockOf(cursor));
    }

    void EnterBlock(int64_t block) {
        std::vector<Entry>& down = level1[Slot1(block)];
        if (!down.empty()) {
            level1Count -= down.size();
            for (const Entry& e : down) Place(e);
            down.clear();
            ClearBit(bits1, Slot1(block));
        }
        // Far entries move up as soon as their block comes within reach of level 1, before this
        // block can take a direct push into the same level-1 slot, so slots stay in scheduling
        // order. The far list is rare (delays beyond 1024 s) and scanned once a block.
        if (!far.empty()) {
            auto keep = far.begin();
            for (auto it = far.begin(); it != far.end(); ++it) {
                const int64_t b = BlockOf(std::max(TickOf(it->due), cursor));
                if (b - block < static_cast<int64_t>(kSlots1))
                    Place(*it);
                else
                    *keep++ = *it;
            }
            far.erase(keep, far.end());
        }
    }

    std::array<std::vector<Entry>, kSlots0> level0;
    std::array<std::vector<Entry>, kSlots1> level1;
    Bits0 bits0{};      // level-0 slots that hold something
    Bits0 unsorted0{};  // level-0 slots whose entries were not appended in order
    Bits1 bits1{};
    std::vector<Entry> far;
    std::vector<Entry> pending;
    std::vector<Entry> scratch;
    std::vector<uint8_t> subOf;
    size_t level0Count = 0;
    size_t level1Count = 0;
    int64_t cursor = 0;         // every slot before this tick is empty
    bool pendingSorted = true;  // pushes since the last seal came in due order
    double lastPendingDue = -HUGE_VAL;
    uint64_t clears = 0;
};
