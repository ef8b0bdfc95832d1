#pragma once

#include <coroutine>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/time/RoutineId.h"
#include "platform/time/RoutineOwner.h"
#include "platform/time/TimedQueue.h"

class Routine;

// Owns the frames of every running routine and resumes them when their waits are over.
// A routine may belong to an owner (a component), which stops its routines when its object is
// deactivated or destroyed. Waits count game time; a wait of one frame is due at the time it was
// made, so all waits resume in order of due time and then of scheduling.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Active() {
        ISLE_ASSERT(active, "no routine scheduler is bound (no world is running)");
        return *active;
    }
    static void Bind(RoutineScheduler* s) { active = s; }

    // Runs the routine up to its first wait. Returns a null id when it finished at once.
    RoutineId Start(Routine routine, RoutineOwner* owner);
    // Stops a routine; one that is running right now stops at its next wait.
    void Stop(RoutineId id);
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const { return running; }

    // At the start of a frame: the waits made in the last frame may now come due.
    void BeginFrame() { waits.Seal(); }
    // Resumes every routine whose wait is due at game time `now`.
    void ResumeDue(double now);

    // Called by the awaitables.
    void ScheduleAt(RoutineId id, std::coroutine_handle<> h, double due) {
        waits.Push(due, Waiting{id, h.address()});
    }

private:
    // Kept small: the resume loop reads one slot per routine. Owners sit in their own array.
    struct Slot {
        std::coroutine_handle<> root;
        uint32_t generation = 1;
        bool stopRequested = false;
    };

    Slot* Find(RoutineId id);
    bool IsExecuting(uint32_t slot) const;
    void Resume(RoutineId id, void* frame);
    void Finish(RoutineId id);

    std::vector<Slot> slots;
    std::vector<RoutineOwner*> owners;
    std::vector<uint32_t> freeSlots;
    // The routines running right now, innermost first (a routine may start or resume another):
    // a chain of records on the resuming calls' stack frames, rather than a flag per slot, so
    // that a resume writes nothing to its slot and nothing to the heap.
    struct Executing {
        uint32_t slot;
        const Executing* outer;
    };
    const Executing* executing = nullptr;
    // The frame to resume is the innermost routine that waits, which may be a nested one.
    struct Waiting {
        RoutineId id;
        void* frame;
    };
    TimedQueue<Waiting> waits;
    size_t running = 0;

    inline static RoutineScheduler* active = nullptr;
};
