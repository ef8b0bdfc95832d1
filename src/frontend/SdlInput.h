#pragma once

#include <map>
#include <optional>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "platform/input/Key.h"

class InputState;
class UiSystem;

// Turns the window's SDL events into the raw events of an InputState, in the game's screen
// convention: pixels of the drawn picture, origin at the bottom-left, y up. Typed text and
// Backspace go to the widget system's focused input field.
class SdlInput {
public:
    // The game key an SDL key stands for, if any.
    static std::optional<Key> KeyFor(SDL_Scancode scancode);
    static std::optional<Key> MouseKeyFor(Uint8 button);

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

    bool captured = false;
    glm::vec2 eventSize{1.0f};
    glm::vec2 drawableSize{1.0f};
    // SDL's finger ids are large and never reused; the game's are small, the lowest free one
    // given to each new finger.
    std::map<SDL_FingerID, int> fingers;
};
