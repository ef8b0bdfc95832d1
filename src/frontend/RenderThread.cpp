#include "frontend/RenderThread.h"

#include <chrono>
#include <memory>
#include <utility>

#include <SDL_thread.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"

RenderThread::RenderThread(Window& window) : window(window) {
    window.ReleaseContext();
    std::future<bool> started = ready.get_future();
    thread = SDL_CreateThread(&RenderThread::Main, "render", this);
    running = thread && started.get();
    if (!running) {
        if (thread) SDL_WaitThread(thread, nullptr);
        thread = nullptr;
        window.BindContext();
    }
}

RenderThread::~RenderThread() {
    if (!running) return;
    WaitUntilIdle();
    mailbox.Close();
    SDL_WaitThread(thread, nullptr);
    window.BindContext();
}

int RenderThread::Main(void* self) {
#ifdef __SANITIZE_ADDRESS__
    // Mesa's drivers allocate on the thread that draws and never free it all (nor can their
    // code be named in a suppression: some of it is compiled at run time). The window tests
    // hold the same leaks aside on the game's thread; leaks of the game itself are checked by
    // every headless run, which has no render thread.
    __lsan_disable();
#endif
    static_cast<RenderThread*>(self)->Loop();
    return 0;
}

void RenderThread::Loop() {
    if (!window.BindContext()) {
        ready.set_value(false);
        return;
    }
    {
        FrameRenderer renderer;
        // From here on the constructor's caller goes its own way: nothing above is shared.
        ready.set_value(true);
        FramePacket packet;
        while (mailbox.Take(packet)) {
            const auto start = std::chrono::steady_clock::now();
            std::vector<std::uint8_t> pixels = renderer.Draw(packet);
            window.Swap();
            // The packet in hand still holds its sources, so what it drew stays uploaded.
            renderer.Sweep();
            const double spent =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::lock_guard lock(reportMutex);
            ++totals.drawn;
            totals.drawSeconds += spent;
            totals.passes = renderer.Passes();
            if (packet.capture && !pixels.empty())
                this->pictures.push_back(Picture{packet.frame, packet.size, std::move(pixels)});
        }
    }
    window.ReleaseContext();
}

double RenderThread::Submit(FramePacket&& packet, FrameMailbox::Pace pace) {
    return mailbox.Post(std::move(packet), pace);
}

void RenderThread::WaitUntilIdle() {
    if (running) mailbox.WaitUntilIdle();
}

std::vector<RenderThread::Picture> RenderThread::TakePictures() {
    std::lock_guard lock(reportMutex);
    return std::exchange(pictures, {});
}

RenderThread::Totals RenderThread::Counters() const {
    Totals copy;
    {
        std::lock_guard lock(reportMutex);
        copy = totals;
    }
    copy.dropped = mailbox.Dropped();
    return copy;
}
