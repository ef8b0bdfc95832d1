#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

#include "platform/core/Pool.h"
#include "platform/time/RoutineId.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

// A waiting routine: a coroutine that runs in steps across frames.
//
//   Routine Blink() { light.SetActive(false); co_await Wait(0.5f); light.SetActive(true); }
//   StartRoutine(Blink());
//
// It runs synchronously up to its first wait when started. `co_await Wait(s)` waits s seconds of
// game time, `co_await NextFrame()` one frame, and `co_await Other()` runs another routine to its
// end first. Stopping a routine destroys its frame (and those of the routines it awaits).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        RoutineId id;

        static void* operator new(std::size_t size) { return Pool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { Pool::Free(p, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().continuation = parent;
            child.promise().id = parent.promise().id;
            return child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept { return {handle}; }
    NestedAwaiter operator co_await() && noexcept { return {handle}; }

    explicit operator bool() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// The awaiters are inline: suspending is on the path of every resume.

// Waits for `seconds` of game time (held while the time scale is 0).
struct Wait {
    explicit Wait(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        const double now = Time::TimeSinceStartPrecise();
        const double due = now + seconds;
        // A wait that ends when it was made (of 0 s, or less, or too short to tell) is a frame's.
        if (due > now)
            RoutineScheduler::Active().ScheduleAt(h.promise().id, h, due);
        else
            RoutineScheduler::Active().ScheduleNextFrame(h.promise().id, h);
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine phase, whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineScheduler::Active().ScheduleNextFrame(h.promise().id, h);
    }
    void await_resume() const noexcept {}
};
