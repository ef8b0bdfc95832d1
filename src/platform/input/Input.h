#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"
#include "platform/input/PadButton.h"
#include "platform/input/Touch.h"

class InputState;

// What the game's components read: this frame's input snapshot of the state the engine made
// current. With no state current every query gives the neutral value (nothing held, axes 0,
// no touches, pointer and screen size 0).
class Input {
public:
    Input() = delete;

    // The engine's choice; the state must outlive its time as current.
    static void SetCurrent(InputState* state);
    static InputState* Current() { return current; }

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetPad(PadButton button);
    static bool GetPadDown(PadButton button);

    static int TouchCount();
    static Touch GetTouch(int index);

    // The devices' push and look: see InputState.
    static glm::vec2 MoveStick();
    static glm::vec2 LookStick();
    static glm::vec2 MouseDelta();

    static glm::vec2 MousePosition();
    static int ScreenWidth();
    static int ScreenHeight();

private:
    inline static InputState* current = nullptr;
};
