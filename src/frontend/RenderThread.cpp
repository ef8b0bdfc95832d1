#include "frontend/RenderThread.h"

#include <chrono>
#include <memory>
#include <utility>

#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"

RenderThread::RenderThread(Window& window) : window(window) {
    window.ReleaseContext();
    std::promise<bool> ready;
    std::future<bool> started = ready.get_future();
    // The promise goes with the thread, which is the last to touch it.
    thread = std::thread([this, promise = std::move(ready)]() mutable { Loop(promise); });
    running = started.get();
    if (!running) {
        thread.join();
        window.BindContext();
    }
}

RenderThread::~RenderThread() {
    if (!running) return;
    WaitUntilIdle();
    mailbox.Close();
    thread.join();
    window.BindContext();
}

void RenderThread::Loop(std::promise<bool>& ready) {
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
