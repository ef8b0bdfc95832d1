#pragma once

#include <cstdint>
#include <future>
#include <mutex>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/FrameMailbox.h"
#include "frontend/FramePacket.h"
#include "frontend/PassTimes.h"

struct SDL_Thread;
class Window;

// The thread that draws: it holds the window's OpenGL context (made current there) and makes
// every OpenGL call and the swap, while the game's thread keeps SDL's events and the game. The
// two share nothing but the FrameMailbox (and, here, what the render thread reports back under
// a lock of its own: pictures read back, frames drawn).
class RenderThread {
public:
    // Takes the context from the calling thread and returns once the render thread has made
    // its OpenGL objects (or failed to take the context: Running() is then false).
    explicit RenderThread(Window& window);
    // Draws what is still waiting, stops, and gives the context back to the calling thread.
    ~RenderThread();
    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    bool Running() const { return running; }
    // Hands a frame over; the seconds the caller waited for room (FrameMailbox::Post).
    double Submit(FramePacket&& packet, FrameMailbox::Pace pace);
    // Waits until everything handed over is drawn and shown.
    void WaitUntilIdle();

    struct Picture {
        int frame = 0;
        glm::ivec2 size{0};
        std::vector<std::uint8_t> bottomUpRgba;
    };
    // The pictures read back since the last call (packets that asked for `capture`).
    std::vector<Picture> TakePictures();

    struct Totals {
        int drawn = 0;             // frames drawn and shown
        double drawSeconds = 0.0;  // spent drawing them, swaps included
        int dropped = 0;           // packets replaced before they were drawn
        PassTimes passes;          // of the frames that asked to be timed
    };
    Totals Counters() const;

private:
    static int Main(void* self);
    void Loop();

    Window& window;
    FrameMailbox mailbox;
    bool running = false;
    mutable std::mutex reportMutex;  // guards what follows
    std::vector<Picture> pictures;
    Totals totals;
    std::promise<bool> ready;  // set by the render thread once it holds the context, or cannot
    // An SDL thread rather than a std::thread: SDL keeps per-thread state (the current context,
    // the error text) that it frees only when a thread of its own ends.
    SDL_Thread* thread = nullptr;
};
