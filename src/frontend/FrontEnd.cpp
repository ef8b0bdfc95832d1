#include "frontend/FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "frontend/FrameGatherer.h"
#include "frontend/OpenAlSoundOutput.h"
#include "frontend/RenderThread.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlInput.h"
#include "frontend/StderrCapture.h"
#include "frontend/ViewCamera.h"
#include "frontend/Window.h"
#include "frontend/WindowKeys.h"
#include "frontend/WindowSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentSoundOutput.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/GameSession.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/UiSystem.h"

namespace {

// Seconds between two calls, from SDL's high-resolution counter.
class FrameClock {
public:
    FrameClock() : last(SDL_GetPerformanceCounter()) {}
    double Next() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        return dt;
    }

private:
    Uint64 last;
};

// Keeps a loop from going round faster than once every so many seconds, sleeping out the rest.
class FramePacer {
public:
    void Wait(double seconds) {
        const auto due = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(seconds));
        const auto now = std::chrono::steady_clock::now();
        if (due > now) std::this_thread::sleep_until(due);
        last = std::max(due, now);
    }

private:
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

// The first line of a library's message, without its line break.
std::string FirstLine(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    const size_t end = text.find_first_of("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    const bool more =
        end != std::string::npos && text.find_first_not_of(" \t\r\n", end) != std::string::npos;
    return more ? line + " …" : line;
}

}  // namespace

bool FrontEnd::NeedsDisplay() {
    return !Screenshot::FromEnvironment().has_value();
}

bool FrontEnd::HasWindow() {
    // Probing for a display prints what the answer says (XDG_RUNTIME_DIR and the like).
    StderrCapture probing;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver != "offscreen" && driver != "dummy" && !driver.empty();
}

int FrontEnd::Run(const RunOptions& options, const Runner::Setup& setup) {
    const std::optional<Screenshot::Request> screenshot = Screenshot::FromEnvironment();
    // A run that ends by itself may go on without a display; one the player ends may not.
    const bool endsByItself = screenshot.has_value() || options.frames >= 0;
    const bool sized = screenshot && screenshot->width > 0;
    GameSession session(options);
    if (int code = session.Start(setup)) return code;
    WindowSettings shape = WindowSettings::Choose(options, &Prefs());
    if (sized) {
        shape.width = screenshot->width;
        shape.height = screenshot->height;
    }
    std::unique_ptr<Window> window =
        Window::Open("Isle", shape.width, shape.height, shape.fullscreen, endsByItself);
    if (!window) return 1;
    WindowKeys windowKeys(session.DataDirectory() / "screenshots");
    World& world = session.GetWorld();
    InputState& input = session.Input();
    OpenAlSoundOutput* speakers = nullptr;
    if (AudioSystem* audio = world.GetSubsystem<AudioSystem>()) {
        // The sound stack's probing prints lines of its own (ALSA, XDG_RUNTIME_DIR); they say
        // what one warning says.
        StderrCapture probing;
        std::unique_ptr<OpenAlSoundOutput> output = OpenAlSoundOutput::Open();
        const std::string noise = FirstLine(probing.Text());
        if (output) {
            speakers = output.get();
            audio->SetOutput(std::move(output));
            if (!noise.empty()) Log::Warning("sound: " + noise);
        } else {
            Log::Warning("no sound device opens: the game plays without sound" +
                         (noise.empty() ? std::string() : " (" + noise + ")"));
            audio->SetOutput(std::make_unique<SilentSoundOutput>());
        }
    }
    FrameGatherer gatherer(world);
    RenderThread renderer(*window);
    if (!renderer.Running()) {
        Log::Error(std::string("cannot draw on a thread of its own: ") + SDL_GetError());
        return 1;
    }
    SdlInput events;
    events.LoadBindings(Prefs());
    FrameClock clock;
    // Fixed frame times make a screenshot the same picture on every machine, and keep a script's
    // frames on the game time it was written for (a bot's walk lasts as many frames as headless).
    const bool fixedTime = screenshot.has_value() || !options.scriptFile.empty();
    // Such runs draw every frame in order; a player's run never waits for the picture: a frame
    // the render thread has not started when the next one is ready is dropped for the newer.
    const FrameMailbox::Pace pace =
        fixedTime ? FrameMailbox::Pace::Every : FrameMailbox::Pace::Latest;
    // The game keeps its own pace: it need not run faster than the display shows.
    const double shortestFrame = 1.0 / window->RefreshRate();
    FramePacer pacer;
    // --frames, else the script's length; a run with neither lasts until the window closes.
    const int limit = session.FrameLimit();
    for (int frame = 0; limit < 0 || frame < limit; ++frame) {
        const glm::ivec2 size = window->DrawableSize();
        events.SetSizes(window->EventSize(), size);
        input.SetScreenSize(size.x, size.y);
        UiSystem* ui = world.GetSubsystem<UiSystem>();
        bool running = true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            windowKeys.Handle(event, *window);
            if (!events.Handle(event, input, ui)) running = false;
        }
        if (!running) break;
        if (!window->Fullscreen()) {
            shape.width = window->EventSize().x;
            shape.height = window->EventSize().y;
        }
        shape.fullscreen = window->Fullscreen();
        const double realDt = clock.Next();
        const double dt = fixedTime || frame == 0 ? options.frameTime : realDt;
        if (auto code = session.Step(frame, dt)) return *code;
        // Looking around holds the pointer; a pause or another window lets it go.
        const bool capture = Cursor::WantsCapture() && Time::TimeScale() > 0 && window->HasFocus();
        window->CapturePointer(capture);
        events.SetCaptured(capture);
        if (speakers) {
            const ViewCamera ears = ViewCamera::Find(world);
            speakers->SetListener(ears.position, ears.forward, ears.up);
        }
        FramePacket packet = gatherer.Gather(size);
        packet.frame = frame;
        const bool lastPicture = screenshot && frame == screenshot->frame;
        packet.capture = lastPicture || windowKeys.TakeShotRequest();
        renderer.Submit(std::move(packet), pace);
        if (lastPicture) renderer.WaitUntilIdle();
        for (const RenderThread::Picture& picture : renderer.TakePictures()) {
            if (lastPicture && picture.frame == frame) {
                const bool written = Screenshot::WritePng(screenshot->path, picture.size.x,
                                                          picture.size.y, picture.bottomUpRgba);
                Log::Info("screenshot of frame " + std::to_string(frame) + " written to " +
                          screenshot->path);
                const int finished = session.Finish();
                return written ? finished : 1;
            }
            windowKeys.Save(picture.size, picture.bottomUpRgba);
        }
        if (lastPicture) {
            Log::Error("screenshot of frame " + std::to_string(frame) + ": no picture came back");
            return 1;
        }
        if (pace == FrameMailbox::Pace::Latest) pacer.Wait(shortestFrame);
    }
    // Runs that end by themselves (screenshots, --frames) leave the player's window as it was.
    if (!endsByItself) shape.Remember(Prefs());
    return session.Finish();
}
