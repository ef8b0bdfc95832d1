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
//
// One-frame waits (and waits that end at the time they were made) do not go through the timed
// queue: they sit in a dense array in scheduling order, and a routine that waits a frame again
// while the array is resumed takes its place back in it, so that a frame of such routines is one
// pass over a contiguous array. They are all due at the time they were made, before any timed
// wait that is due in the same frame, so they resume first. Timed waits due together are resumed
// as a run, and a routine that waits again as long takes its place back in the run's buffer.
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
    // Whether `id` is running and belongs to `owner`.
    bool Owns(const RoutineOwner& owner, RoutineId id) const;
    // Stops every routine of `owner`, in the order they started; one started meanwhile runs on.
    void StopAll(const RoutineOwner& owner);
    size_t RunningCount() const { return running; }

    // At the start of a frame: the waits made in the last frame may now come due.
    void BeginFrame();
    // Resumes every routine whose wait is due at game time `now`.
    void ResumeDue(double now);

    // Called by the awaitables.
    void ScheduleAt(RoutineId id, std::coroutine_handle<> h, double due) {
        if (timedCount < timedLimit && due >= timedLast) [[likely]] {
            timedData[timedCount++] = {due, Waiting{id, h.address()}};
            timedLast = due;
            return;
        }
        ScheduleAtLater(id, h, due);
    }
    void ScheduleNextFrame(RoutineId id, std::coroutine_handle<> h) {
        if (readyCount < readyLimit) [[likely]] {
            readyData[readyCount++] = Waiting{id, h.address()};
            return;
        }
        ScheduleNextFrameLater(id, h);
    }
    // Called when a routine's outermost frame reaches its end, inside the resume that ran it.
    void RootFinished() { ++attention; }

private:
    // What a slot holds beside its generation: the routine's outermost frame, and its owner and
    // neighbours (slots; 0 ends it) on the owner's list of routines. The resume loop reads none
    // of it, only the slot's generation, which has an array of its own.
    struct Slot {
        std::coroutine_handle<> root;
        RoutineOwner* owner = nullptr;
        uint32_t prev = 0;
        uint32_t next = 0;
        bool stopRequested = false;
    };

    // The routines running right now, innermost first (a routine may start or resume another):
    // a chain of records on the resuming calls' stack frames, rather than a flag per slot, so
    // that a resume writes nothing to its slot and nothing to the heap.
    struct Executing {
        uint32_t slot;
        const Executing* outer;
    };
    // The frame to resume is the innermost routine that waits, which may be a nested one.
    struct Waiting {
        RoutineId id;
        void* frame;
    };
    using WaitQueue = TimedQueue<Waiting>;
    static constexpr size_t kAhead = 8;  // how far ahead a resume loop prefetches frames

    Slot* Find(RoutineId id);
    bool IsExecuting(uint32_t slot) const;
    void Resume(RoutineId id, void* frame);
    void ResumeWaiting(const Waiting& w, Executing& here);
    void ResumeReady();
    size_t ResumeTimed(WaitQueue::Entry* entries, size_t n, bool mayKeep);
    void ScheduleNextFrameLater(RoutineId id, std::coroutine_handle<> h);
    void ScheduleAtLater(RoutineId id, std::coroutine_handle<> h, double due);
    void AfterResume(RoutineId id);
    void Finish(RoutineId id);
    void Link(uint32_t slot, RoutineOwner* owner);
    void Unlink(uint32_t slot);

    // The one-frame waits. While the array is resumed, a wait made by the entry being resumed
    // (or by any code, as long as nothing went elsewhere yet) is written back at `readyCount`,
    // which never passes the entry being read: `readyLimit` is one past it, and 0 outside that
    // pass or once a wait had to go to `readyLater`, so the order stays the order of scheduling.
    Waiting* readyData = nullptr;
    size_t readyCount = 0;
    size_t readyLimit = 0;
    const Executing* executing = nullptr;
    // The same for a run of timed waits that come due together: while it is resumed, timed waits
    // are written back over it as long as their due times do not decrease, and the queue takes
    // them as pushed (see TimedQueue::DrainRuns).
    WaitQueue::Entry* timedData = nullptr;
    size_t timedCount = 0;
    size_t timedLimit = 0;
    double timedLast = 0;
    // Routines that ended, and stops asked of running routines, that the resumes running them
    // have yet to finish: while it is 0 (nearly always) a resume returns without looking at the
    // slot or the frame again.
    uint32_t attention = 0;
    std::vector<Waiting> ready;       // the next pass
    std::vector<Waiting> readyLater;  // made after those, joining them at the next BeginFrame

    std::vector<Slot> slots;
    std::vector<uint32_t> generations;  // beside `slots`
    std::vector<uint32_t> freeSlots;
    WaitQueue waits;
    size_t running = 0;

    inline static RoutineScheduler* active = nullptr;
};
