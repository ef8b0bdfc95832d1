#pragma once

// The mouse pointer: locked to the window centre (first-person looking) or free, and shown or
// hidden. Headless runs only keep the state; the window applies it.
enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    static CursorLockMode LockState() { return lockState; }
    static void SetLockState(CursorLockMode mode) { lockState = mode; }
    static bool Visible() { return visible; }
    static void SetVisible(bool value) { visible = value; }

    // Whether the game wants the pointer held for looking around: a hidden pointer has nothing
    // to point at, so its movement turns the view. The window captures it then, unless the game
    // is paused or the window lost focus.
    static bool WantsCapture() { return !visible; }

    // Free and shown, as at launch.
    static void Reset() {
        lockState = CursorLockMode::None;
        visible = true;
    }

private:
    inline static CursorLockMode lockState = CursorLockMode::None;
    inline static bool visible = true;
};
