#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

#include "frontend/FramePacket.h"

// The one place the game's thread and the render thread meet: a slot for the next frame to
// draw. The render thread takes a packet, draws it, and comes back for the next; the game's
// thread posts each frame's packet as it ends its frame. At most one packet waits beside the
// one being drawn.
//
// Posting never waits on a frame being drawn. When the slot is still full (the render thread is
// a whole frame behind), a `Latest` post replaces the stale packet, which is never drawn: the
// game goes on at its own pace and the picture shows the newest frame. An `Every` post waits
// for the slot instead, so every frame is drawn in order (fixed-time runs: screenshots and
// scripts, whose pictures must not depend on the machine's speed).
class FrameMailbox {
public:
    enum class Pace { Latest, Every };

    // Seconds the caller waited for the slot (always 0 for `Latest`).
    double Post(FramePacket&& packet, Pace pace);
    // Waits for a packet; false once the mailbox is closed and empty. Marks the packet taken as
    // being drawn until the next Take or Close.
    bool Take(FramePacket& packet);
    // Waits until every packet posted is drawn and the render thread is back for more.
    void WaitUntilIdle();
    void Close();
    int Dropped() const;

private:
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::optional<FramePacket> waiting;
    bool drawing = false;
    bool closed = false;
    int dropped = 0;
};
