#pragma once

#include <coroutine>
#include <vector>

#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "platform/time/TimedQueue.h"

class Component;

// Owns the frames of every running routine and resumes them when their waits are over.
// A routine belongs to a component, which stops its routines when its object is deactivated or
// destroyed. Waits count game time; a wait of one frame is due at the time it was made, so all
// waits resume in order of due time and then of scheduling.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Active() { return *active; }
    static void Bind(RoutineScheduler* s) { active = s; }

    // Runs the routine up to its first wait. Returns a null id when it finished at once.
    RoutineId Start(Routine routine, Component* owner);
    // Stops a routine; one that is running right now stops at its next wait.
    void Stop(RoutineId id);
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const { return running; }

    // Resumes every routine whose wait is due at game time `now`.
    void ResumeDue(double now);

    // Called by the awaitables.
    // The slot remembers which frame to resume (the innermost awaiting routine), so a queue entry
    // is just a time and an id.
    void ScheduleAt(RoutineId id, std::coroutine_handle<> h, double due) {
        slots[id.slot].leaf = h.address();
        waits.Push(due, id);
    }

private:
    // Kept small: the resume loop reads one slot per routine. Owners sit in their own array.
    struct Slot {
        Routine::Handle root;
        void* leaf = nullptr;
        uint32_t generation = 1;
        bool executing = false;
        bool stopRequested = false;
    };

    Slot* Find(RoutineId id);
    void Resume(RoutineId id);
    void Finish(RoutineId id);

    std::vector<Slot> slots;
    std::vector<Component*> owners;
    std::vector<uint32_t> freeSlots;
    TimedQueue<RoutineId> waits;
    size_t running = 0;

    inline static RoutineScheduler* active = nullptr;
};

// The awaiters are inline: suspending is on the path of every resume.

void Wait::await_suspend(Routine::Handle h) const {
    const double s = seconds > 0 ? seconds : 0;
    RoutineScheduler::Active().ScheduleAt(h.promise().id, h, Time::TimeSinceStartPrecise() + s);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Active().ScheduleAt(h.promise().id, h, Time::TimeSinceStartPrecise());
}
