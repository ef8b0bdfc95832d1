#include "platform/time/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto next = h.promise().continuation) return next;
    RoutineScheduler::Active().RootFinished();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; an exception escaping a routine is a bug we cannot recover from.
    Log::Error("an exception escaped a routine");
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}
