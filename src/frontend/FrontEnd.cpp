#include "frontend/FrontEnd.h"

#include <SDL.h>

#include <optional>

#include "frontend/FramePainter.h"
#include "frontend/OpenAlSoundOutput.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlInput.h"
#include "frontend/ViewCamera.h"
#include "frontend/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentSoundOutput.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/runtime/GameSession.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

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

}  // namespace

bool FrontEnd::HasWindow() {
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
    std::unique_ptr<Window> window =
        Window::Open("Isle", sized ? screenshot->width : kWindowWidth,
                     sized ? screenshot->height : kWindowHeight, endsByItself);
    if (!window) return 1;

    GameSession session(options);
    if (int code = session.Start(setup)) return code;
    World& world = session.GetWorld();
    InputState& input = session.Input();
    OpenAlSoundOutput* speakers = nullptr;
    if (AudioSystem* audio = world.GetSubsystem<AudioSystem>()) {
        if (auto output = OpenAlSoundOutput::Open()) {
            speakers = output.get();
            audio->SetOutput(std::move(output));
        } else {
            Log::Warning("no sound device opens: the game plays without sound");
            audio->SetOutput(std::make_unique<SilentSoundOutput>());
        }
    }
    FramePainter painter(world);
    SdlInput events;
    FrameClock clock;
    // Fixed frame times make a screenshot the same picture on every machine.
    const bool fixedTime = screenshot.has_value();
    const int limit = options.frames >= 0 ? options.frames : -1;
    for (int frame = 0; limit < 0 || frame < limit; ++frame) {
        const glm::ivec2 size = window->DrawableSize();
        events.SetSizes(window->EventSize(), size);
        input.SetScreenSize(size.x, size.y);
        UiSystem* ui = world.GetSubsystem<UiSystem>();
        bool running = true;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (!events.Handle(event, input, ui)) running = false;
        if (!running) break;
        const double realDt = clock.Next();
        const double dt = fixedTime || frame == 0 ? options.frameTime : realDt;
        if (auto code = session.Step(frame, dt)) return *code;
        if (speakers) {
            const ViewCamera ears = ViewCamera::Find(world);
            speakers->SetListener(ears.position, ears.forward, ears.up);
        }
        painter.Draw(size);
        if (screenshot && frame == screenshot->frame) {
            const bool written = Screenshot::Capture(screenshot->path, size.x, size.y);
            Log::Info("screenshot of frame " + std::to_string(frame) + " written to " +
                      screenshot->path);
            return written ? 0 : 1;
        }
        window->Swap();
    }
    return 0;
}
