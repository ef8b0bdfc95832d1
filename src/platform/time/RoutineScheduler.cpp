#include "platform/time/RoutineScheduler.h"
#include <cmath>

#include <algorithm>

#include "platform/time/Routine.h"

RoutineScheduler::RoutineScheduler() {
    slots.emplace_back();
    generations.push_back(1);
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots) {
        // An owner outlives its routines (a component's record is never freed): it is left
        // with an empty list, ready for the next scheduler.
        if (s.owner) s.owner->first = s.owner->last = 0;
        if (s.root) s.root.destroy();
    }
    if (active == this) active = nullptr;
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) {
    if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
    Slot& s = slots[id.slot];
    return generations[id.slot] == id.generation && s.root ? &s : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id) != nullptr;
}

// Inlined into the resume loop, where a frame's routines spend most of their scheduling.
// A slot's generation moves on when its routine finishes, so an id whose generation matches
// names a routine that runs: a wait left by one that was stopped is skipped here.
[[gnu::always_inline]] inline void RoutineScheduler::Resume(RoutineId id, void* frame) {
    if (id.slot >= generations.size() || generations[id.slot] != id.generation) return;
    if (executing && IsExecuting(id.slot)) return;
    const Executing here{id.slot, executing};
    executing = &here;
    std::coroutine_handle<>::from_address(frame).resume();
    executing = here.outer;
    if (attention != 0) [[unlikely]]
        AfterResume(id);
}

void RoutineScheduler::AfterResume(RoutineId id) {
    // The resumed code may have started routines, so the slot array may have moved. What is
    // owed may belong to a routine further out (stopped from this one): it stays owed.
    Slot& s = slots[id.slot];
    const uint32_t owed = (s.stopRequested ? 1u : 0u) + (s.root.done() ? 1u : 0u);
    if (owed == 0) return;
    attention -= owed;
    Finish(id);
}

RoutineId RoutineScheduler::Start(Routine routine, RoutineOwner* owner) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
        generations.push_back(1);
    }
    Slot& s = slots[index];
    s.root = root;
    s.stopRequested = false;
    RoutineId id{index, generations[index]};
    root.promise().id = id;
    ++running;
    if (owner) Link(index, owner);
    Resume(id, root.address());
    return Find(id) ? id : RoutineId{};
}

bool RoutineScheduler::IsExecuting(uint32_t slot) const {
    for (const Executing* e = executing; e; e = e->outer)
        if (e->slot == slot) return true;
    return false;
}

bool RoutineScheduler::Owns(const RoutineOwner& owner, RoutineId id) const {
    return IsRunning(id) && slots[id.slot].owner == &owner;
}

void RoutineScheduler::StopAll(const RoutineOwner& owner) {
    if (owner.Empty()) return;
    // Stopping runs destructors, which may start or stop routines: the list is read first.
    std::vector<RoutineId> ids;
    for (uint32_t i = owner.first; i != 0; i = slots[i].next) ids.push_back({i, generations[i]});
    for (RoutineId id : ids) Stop(id);
}

void RoutineScheduler::Link(uint32_t slot, RoutineOwner* owner) {
    Slot& link = slots[slot];
    link.owner = owner;
    link.prev = owner->last;
    link.next = 0;
    if (owner->last)
        slots[owner->last].next = slot;
    else
        owner->first = slot;
    owner->last = slot;
}

void RoutineScheduler::Unlink(uint32_t slot) {
    Slot& link = slots[slot];
    RoutineOwner* owner = link.owner;
    if (!owner) return;
    if (link.prev)
        slots[link.prev].next = link.next;
    else
        owner->first = link.next;
    if (link.next)
        slots[link.next].prev = link.prev;
    else
        owner->last = link.prev;
    link.owner = nullptr;
    link.prev = link.next = 0;
}

void RoutineScheduler::Stop(RoutineId id) {
    Slot* s = Find(id);
    if (!s) return;
    if (IsExecuting(id.slot)) {
        if (!s->stopRequested) ++attention;
        s->stopRequested = true;
        return;
    }
    Finish(id);
}

void RoutineScheduler::BeginFrame() {
    waits.Seal();
    if (!readyLater.empty()) {
        if (ready.empty())
            std::swap(ready, readyLater);
        else
            ready.insert(ready.end(), readyLater.begin(), readyLater.end());
        readyLater.clear();
    }
}

void RoutineScheduler::ScheduleNextFrameLater(RoutineId id, std::coroutine_handle<> h) {
    readyLater.push_back(Waiting{id, h.address()});
    readyLimit = 0;  // what comes next belongs after this one
}

// One resume of the frame loop, outside any routine: nothing is executing, so the slot cannot be.
[[gnu::always_inline]] inline void RoutineScheduler::ResumeWaiting(const Waiting& w,
                                                                   Executing& here) {
    here.slot = w.id.slot;
    executing = &here;
    std::coroutine_handle<>::from_address(w.frame).resume();
    executing = nullptr;
    if (attention != 0) [[unlikely]]
        AfterResume(w.id);
}

void RoutineScheduler::ResumeReady() {
    const size_t n = ready.size();
    if (n == 0) return;
    Waiting* const data = ready.data();
    readyData = data;
    readyCount = 0;
    // Waits made since this frame began come after every one made before, which are here.
    readyLimit = readyLater.empty() ? 1 : 0;
    Executing here{0, nullptr};
    for (size_t i = 0; i < n; ++i) {
        const Waiting w = data[i];
        // Every entry up to this one has been read.
        if (readyLimit != 0) readyLimit = i + 1;
        // The frames lie where the pool put them: ask for one a few places ahead meanwhile (a
        // prefetch never faults, even for the frame of a stopped routine).
        if (i + kAhead < n) __builtin_prefetch(data[i + kAhead].frame);
        // A stopped routine leaves its wait behind (its slot's generation has moved on).
        if (generations[w.id.slot] != w.id.generation) [[unlikely]]
            continue;
        ResumeWaiting(w, here);
    }
    ready.resize(readyCount);
    readyLimit = 0;
}

void RoutineScheduler::ScheduleAtLater(RoutineId id, std::coroutine_handle<> h, double due) {
    waits.Push(due, Waiting{id, h.address()});
    timedLimit = 0;
}

size_t RoutineScheduler::ResumeTimed(WaitQueue::Entry* entries, size_t n, bool mayKeep) {
    Executing here{0, nullptr};
    timedData = entries;
    timedCount = 0;
    timedLimit = mayKeep ? 1 : 0;
    timedLast = -HUGE_VAL;
    for (size_t i = 0; i < n; ++i) {
        const Waiting w = entries[i].payload;
        if (timedLimit != 0) timedLimit = i + 1;
        if (i + kAhead < n) __builtin_prefetch(entries[i + kAhead].payload.frame);
        if (generations[w.id.slot] != w.id.generation) [[unlikely]]
            continue;
        ResumeWaiting(w, here);
    }
    timedLimit = 0;
    return timedCount;
}

void RoutineScheduler::ResumeDue(double time) {
    ISLE_ASSERT(!executing, "routines are resumed from inside a routine");
    ResumeReady();
    waits.DrainRuns(time, [this](WaitQueue::Entry* entries, size_t n, bool mayKeep) {
        return ResumeTimed(entries, n, mayKeep);
    });
}

void RoutineScheduler::Finish(RoutineId id) {
    Slot& s = slots[id.slot];
    std::coroutine_handle<> root = s.root;
    s.root = {};
    s.stopRequested = false;
    Unlink(id.slot);
    uint32_t& generation = generations[id.slot];
    if (++generation == 0) generation = 1;
    freeSlots.push_back(id.slot);
    --running;
    // Destroying the frame runs the routine's destructors, which may touch the scheduler.
    root.destroy();
}
