#include "platform/time/RoutineScheduler.h"

#include "platform/scene/Component.h"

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

RoutineId RoutineScheduler::Start(Routine routine, Component* owner) {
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
    s.executing = false;
    s.stopRequested = false;
    RoutineId id{index, s.generation};
    root.promise().id = id;
    ++running;
    if (owner) owner->routines.push_back(id);
    s.leaf = root.address();
    Resume(id);
    return Find(id) ? id : RoutineId{};
}

void RoutineScheduler::Stop(RoutineId id) {
    Slot* s = Find(id);
    if (!s) return;
    if (s->executing) {
        s->stopRequested = true;
        return;
    }
    Finish(id);
}

void RoutineScheduler::ResumeDue(double time) {
    waits.Drain(time, [this](const RoutineId& id, const RoutineId* ahead) {
        // Routines resume in scheduling order, which may be scattered over the slot table: ask for
        // the slot of a routine a few places ahead while this one runs.
        if (ahead && ahead->slot < slots.size()) __builtin_prefetch(&slots[ahead->slot]);
        Resume(id);
    });
}

void RoutineScheduler::Resume(RoutineId id) {
    if (id.slot >= slots.size()) return;
    void* leaf;
    {
        Slot& s = slots[id.slot];
        if (s.generation != id.generation || !s.root || s.executing) return;
        s.executing = true;
        leaf = s.leaf;
    }
    std::coroutine_handle<>::from_address(leaf).resume();
    // The resumed code may have started routines, so the slot array may have moved.
    Slot& s = slots[id.slot];
    s.executing = false;
    if (s.stopRequested || s.root.done()) Finish(id);
}

void RoutineScheduler::Finish(RoutineId id) {
    Slot& s = slots[id.slot];
    Routine::Handle root = s.root;
    Component* owner = owners[id.slot];
    s.root = {};
    owners[id.slot] = nullptr;
    if (++s.generation == 0) s.generation = 1;
    freeSlots.push_back(id.slot);
    --running;
    if (owner) std::erase(owner->routines, id);
    // Destroying the frame runs the routine's destructors, which may touch the scheduler.
    root.destroy();
}
