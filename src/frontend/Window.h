#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

// The SDL window with its OpenGL 3.3 core context. Only one exists at a time; it shuts SDL's
// video down when it goes. The window belongs to the thread that opened it (events, size, full
// screen); the context is current on the opening thread until another binds it.
class Window {
public:
    // Opens a resizable window; with `allowOffscreen`, falls back to the offscreen (EGL) driver
    // when no display answers. Null, with the reason logged, when neither works.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        bool fullscreen, bool allowOffscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size of what is drawn, in pixels (it can differ from the window's size on high-DPI
    // screens).
    glm::ivec2 DrawableSize() const;
    // The window's size in the units mouse events use.
    glm::ivec2 EventSize() const;
    // Swaps on the calling thread, which must hold the context.
    void Swap();
    // Makes the OpenGL context current on the calling thread (asking for vsync there), or lets
    // the calling thread's hold on it go. A context is current on one thread at a time.
    bool BindContext();
    void ReleaseContext();
    // Holds the pointer in the window for looking around (hidden, only its movement reported),
    // or lets it go. Asking for what is already so does nothing.
    void CapturePointer(bool capture);
    bool HasFocus() const;
    // The display's refresh rate in frames a second (60 where it does not say).
    double RefreshRate() const;
    // Full screen at the desktop's resolution, or back to the window.
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    SDL_Window* Handle() const { return window; }
    bool Offscreen() const { return offscreen; }

private:
    Window(SDL_Window* window, void* context, bool offscreen)
        : window(window), context(context), offscreen(offscreen) {}

    SDL_Window* window;
    void* context;
    bool offscreen;
    bool captured = false;
};
