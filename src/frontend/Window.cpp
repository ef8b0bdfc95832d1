/*
 * Opens an SDL window with an OpenGL context and wraps the later calls on the pair. Open makes up
 * to two attempts through TryOpen, and a Window is built only once both handles exist, so the
 * other methods use them without a null check. The offscreen flag settled there makes pointer
 * capture and full-screen requests skip SDL and counts the window as focused.
 */
#include "frontend/Window.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace {

// Gives back a window with its context, or null with nothing left open: a failure undoes the steps
// before it.
SDL_Window* TryOpen(const std::string& title, int width, int height, bool fullscreen,
                    void*& context) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    // The attributes must be set before the window is created, since SDL uses them for both the
    // window and its context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
            (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (w) {
        context = SDL_GL_CreateContext(w);
        if (context) return w;
        SDL_DestroyWindow(w);
    }
    // SDL chooses its video driver when the subsystem starts, so it has to be shut down for a
    // second attempt to pick another.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     bool fullscreen, bool allowOffscreen) {
    // A finger already acts as the primary mouse button in the input snapshot; SDL's own
    // mouse events made from touches would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    void* context = nullptr;
    SDL_Window* w = TryOpen(title, width, height, fullscreen, context);
    bool offscreen = false;
    if (!w && allowOffscreen) {
        // Copied at once, because the next attempt can overwrite SDL's error text.
        const std::string reason = SDL_GetError();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // An offscreen picture has the size asked for, whatever the mode.
        w = TryOpen(title, width, height, false, context);
        if (w) {
            Log::Info("no display (" + reason + "): drawing offscreen");
            offscreen = true;
        }
    }
    if (!w) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // Vsync is welcome but not required; software renderers may refuse it.
    SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<Window>(new Window(w, context, offscreen));
}

Window::~Window() {
    // Goes in the reverse order of creation: the context, its window, then the video subsystem.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::EventSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window);
}

bool Window::BindContext() {
    if (SDL_GL_MakeCurrent(window, context) != 0) return false;
    // Vsync is welcome but not required; software renderers may refuse it.
    SDL_GL_SetSwapInterval(1);
    return true;
}

void Window::ReleaseContext() {
    SDL_GL_MakeCurrent(window, nullptr);
}

void Window::CapturePointer(bool capture) {
    if (capture == captured) return;
    // Recorded offscreen too, so repeated requests still end at the check above.
    captured = capture;
    // The offscreen driver has no pointer to hold.
    if (!offscreen) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

double Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when the display does not specify one.
    if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0) return 60.0;
    return static_cast<double>(mode.refresh_rate);
}

bool Window::HasFocus() const {
    return offscreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!offscreen) SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::Fullscreen() const {
    // SDL's desktop flag includes the plain full-screen bit, so either kind of full screen counts.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}
