/*
 * Passes frames between two threads through one slot under a mutex, with a single condition
 * variable for all waits. The waiters test different conditions, so each change of state is
 * followed by notify_all.
 */
#include "frontend/FrameMailbox.h"

#include <chrono>

double FrameMailbox::Post(FramePacket&& packet, Pace pace) {
    std::optional<FramePacket> stale;
    double waited = 0.0;
    {
        std::unique_lock lock(mutex);
        if (pace == Pace::Every && waiting) {
            const auto start = std::chrono::steady_clock::now();
            changed.wait(lock, [&] { return !waiting || closed; });
            waited =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        // A Latest post gets here with a full slot, and so does an Every post that Close woke
        // early.
        if (waiting) {
            // A picture asked for (F12) is taken from the newer frame instead.
            packet.capture = packet.capture || waiting->capture;
            stale = std::move(waiting);
            ++dropped;
        }
        waiting = std::move(packet);
    }
    changed.notify_all();
    // The stale packet lets go of its sources here, outside the lock.
    return waited;
}

bool FrameMailbox::Take(FramePacket& packet) {
    std::unique_lock lock(mutex);
    // Coming back for more is what marks the previous frame as drawn, which WaitUntilIdle waits
    // for.
    drawing = false;
    changed.notify_all();
    changed.wait(lock, [&] { return waiting.has_value() || closed; });
    // A packet left in the slot at closing is still handed out first.
    if (!waiting) return false;
    packet = std::move(*waiting);
    waiting.reset();
    drawing = true;
    lock.unlock();
    changed.notify_all();
    return true;
}

void FrameMailbox::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return (!waiting && !drawing) || closed; });
}

void FrameMailbox::Close() {
    {
        std::lock_guard lock(mutex);
        closed = true;
    }
    changed.notify_all();
}

int FrameMailbox::Dropped() const {
    std::lock_guard lock(mutex);
    return dropped;
}
