#pragma once

#include <map>
#include <optional>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "platform/input/Key.h"
#include "platform/input/PadButton.h"

class InputState;
class PrefsStore;
class UiSystem;

// Turns the window's SDL events into the raw events of an InputState, in the game's screen
// convention: pixels of the drawn picture, origin at the bottom-left, y up. Typed text and
// Backspace go to the widget system's focused input field. Gamepads go through SDL's game
// controller API, opened as they are plugged in (those present at start arrive as plugged in
// too) and let go when unplugged.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The game key an SDL key stands for, if any.
    static std::optional<Key> KeyFor(SDL_Scancode scancode);
    static std::optional<Key> MouseKeyFor(Uint8 button);
    static std::optional<PadButton> PadButtonFor(Uint8 button);

    // Keys the player rebound: the store's string "KeyBinding.NAME" (NAME a game key, such as
    // "KeyBinding.Space") holds the SDL name of the key that acts as it instead ("F",
    // "Left Ctrl"). A name SDL does not know is warned about and leaves the key as it was.
    void LoadBindings(const PrefsStore& store);
    static constexpr const char* kBindingPrefix = "KeyBinding.";

    // `eventSize` is the window size mouse events are measured in, `drawableSize` the size of
    // the picture (they differ on high-DPI screens).
    void SetSizes(glm::ivec2 eventSize, glm::ivec2 drawableSize);
    // While the window holds the pointer for looking around, the pointer stays at the centre of
    // the picture (where picks aim) and only its movement counts.
    void SetCaptured(bool captured) { this->captured = captured; }
    // Returns false for a request to quit.
    bool Handle(const SDL_Event& event, InputState& input, UiSystem* ui);

private:
    glm::vec2 ToScreen(float x, float y) const;
    glm::vec2 FingerToScreen(float x, float y) const;
    int FingerId(SDL_FingerID finger);
    std::optional<int> KnownFinger(SDL_FingerID finger) const;

    glm::vec2 PointerAt(int x, int y) const;
    std::optional<Key> Bound(SDL_Scancode scancode) const;
    void PadAxis(const SDL_ControllerAxisEvent& e, InputState& input);

    bool captured = false;
    glm::vec2 eventSize{1.0f};
    glm::vec2 drawableSize{1.0f};
    // SDL's finger ids are large and never reused; the game's are small, the lowest free one
    // given to each new finger.
    std::map<SDL_FingerID, int> fingers;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    std::map<SDL_Scancode, std::optional<Key>> rebound;  // nullopt: a default given away
    glm::vec2 sticks[2]{};
    bool triggerHeld = false;
    bool controllers = false;
};
