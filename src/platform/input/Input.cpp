#include "platform/input/Input.h"

#include "platform/input/InputState.h"

void Input::SetCurrent(InputState* state) {
    current = state;
}

bool Input::GetKey(Key key) {
    return current && current->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
    return current && current->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
    return current && current->GetKeyUp(key);
}

float Input::GetAxis(std::string_view name) {
    return current ? current->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    return current ? current->GetAxisRaw(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    return current && current->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    return current && current->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    return current && current->GetButtonUp(name);
}

bool Input::GetPad(PadButton button) {
    return current && current->GetPad(button);
}

bool Input::GetPadDown(PadButton button) {
    return current && current->GetPadDown(button);
}

int Input::TouchCount() {
    return current ? current->TouchCount() : 0;
}

Touch Input::GetTouch(int index) {
    return current ? current->GetTouch(index) : Touch{};
}

glm::vec2 Input::MoveStick() {
    return current ? current->MoveStick() : glm::vec2(0.0f);
}

glm::vec2 Input::LookStick() {
    return current ? current->LookStick() : glm::vec2(0.0f);
}

glm::vec2 Input::MouseDelta() {
    return current ? current->MouseDelta() : glm::vec2(0.0f);
}

glm::vec2 Input::MousePosition() {
    return current ? current->MousePosition() : glm::vec2(0.0f);
}

int Input::ScreenWidth() {
    return current ? current->ScreenWidth() : 0;
}

int Input::ScreenHeight() {
    return current ? current->ScreenHeight() : 0;
}
