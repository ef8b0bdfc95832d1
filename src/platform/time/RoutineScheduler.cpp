#include "platform/time/RoutineScheduler.h"

#include <algorithm>

#include "platform/time/Routine.h"

RoutineScheduler::RoutineScheduler() {
    slots.emplace_back();
    owners.push_back(nullptr);
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots)
        if (s.root) s.root.destroy();
    if (active == this) active = nullptr;
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) {
    if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
    Slot& s = slots[id.slot];
    return s.generation == id.generation && s.root ? &s : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id) != nullptr;
}

// Inlined into the resume loop, where a frame's routines spend most of their scheduling.
[[gnu::always_inline]] inline void RoutineScheduler::Resume(RoutineId id, void* frame) {
    if (id.slot >= slots.size()) return;
    {
        const Slot& s = slots[id.slot];
        if (s.generation != id.generation || !s.root) return;
    }
    if (executing && IsExecuting(id.slot)) return;
    const Executing here{id.slot, executing};
    executing = &here;
    std::coroutine_handle<>::from_address(frame).resume();
    executing = here.outer;
    // The resumed code may have started routines, so the slot array may have moved.
    Slot& s = slots[id.slot];
    if (s.stopRequested || s.root.done()) Finish(id);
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
        owners.push_back(nullptr);
    }
    Slot& s = slots[index];
    s.root = root;
    owners[index] = owner;
    s.stopRequested = false;
    RoutineId id{index, s.generation};
    root.promise().id = id;
    ++running;
    if (owner) owner->routines.push_back(id);
    Resume(id, root.address());
    return Find(id) ? id : RoutineId{};
}

bool RoutineScheduler::IsExecuting(uint32_t slot) const {
    for (const Executing* e = executing; e; e = e->outer)
        if (e->slot == slot) return true;
    return false;
}

void RoutineScheduler::Stop(RoutineId id) {
    Slot* s = Find(id);
    if (!s) return;
    if (IsExecuting(id.slot)) {
        s->stopRequested = true;
        return;
    }
    Finish(id);
}

void RoutineScheduler::ResumeDue(double time) {
    waits.Drain(time, [this](const Waiting& w, const Waiting* ahead) {
        // Routines resume in scheduling order, which may be scattered over the slot table and the
        // heap: ask for the slot and frame of a routine a few places ahead while this one runs.
        if (ahead && ahead->id.slot < slots.size()) {
            __builtin_prefetch(&slots[ahead->id.slot]);
            __builtin_prefetch(ahead->frame);
        }
        Resume(w.id, w.frame);
    });
}

void RoutineScheduler::Finish(RoutineId id) {
    Slot& s = slots[id.slot];
    std::coroutine_handle<> root = s.root;
    RoutineOwner* owner = owners[id.slot];
    s.root = {};
    owners[id.slot] = nullptr;
    if (++s.generation == 0) s.generation = 1;
    freeSlots.push_back(id.slot);
    --running;
    if (owner) std::erase(owner->routines, id);
    // Destroying the frame runs the routine's destructors, which may touch the scheduler.
    root.destroy();
}
