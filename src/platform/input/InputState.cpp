#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace {

// One step of a smoothed keyboard axis toward `target` (-1, 0 or 1).
float StepAxis(float value, float target, float dt) {
    if (target == 0.0f) return MoveTowards(value, 0.0f, InputState::kAxisGravity * dt);
    // Reversing starts from rest instead of gliding back through the old direction.
    if (value * target < 0.0f) value = 0.0f;
    return MoveTowards(value, target, InputState::kAxisSensitivity * dt);
}

float Direction(bool positive, bool negative) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// A stick's reading with the dead zone taken out and the rest stretched back over 0..1, so that
// the stick moves smoothly from its dead zone on.
glm::vec2 LiveStick(glm::vec2 v) {
    const float length = glm::length(v);
    if (length <= kPadDeadZone) return glm::vec2(0.0f);
    const float scaled = std::min(1.0f, (length - kPadDeadZone) / (1.0f - kPadDeadZone));
    return v / length * scaled;
}

}  // namespace

void InputState::KeyDown(Key key) {
    auto i = Index(key);
    if (pressed_[i]) return;  // auto-repeat of a held key is no new press
    pressed_[i] = true;
    wentDown_[i] = true;
}

void InputState::KeyUp(Key key) {
    auto i = Index(key);
    if (!pressed_[i]) return;
    pressed_[i] = false;
    wentUp_[i] = true;
}

void InputState::PointerMove(glm::vec2 position) {
    pendingPointer_ = position;
}

void InputState::PointerDelta(float dx, float dy) {
    pendingDelta_ += glm::vec2(dx, dy);
}

void InputState::Scroll(float amount) {
    pendingScroll_ += amount;
}

void InputState::PadDown(PadButton button) {
    const auto i = PadIndex(button);
    if (padPressed_[i]) return;
    padPressed_[i] = true;
    padWentDown_[i] = true;
    if (auto key = PadButtonKey(button)) KeyDown(*key);
}

void InputState::PadUp(PadButton button) {
    const auto i = PadIndex(button);
    if (!padPressed_[i]) return;
    padPressed_[i] = false;
    if (auto key = PadButtonKey(button)) KeyUp(*key);
}

void InputState::PadStick(PadStickId stick, glm::vec2 value) {
    pendingSticks_[static_cast<std::size_t>(stick)] = glm::clamp(value, -1.0f, 1.0f);
}

void InputState::PadReleaseAll() {
    for (int i = 0; i < kPadButtonCount; ++i) PadUp(static_cast<PadButton>(i));
    pendingSticks_.fill(glm::vec2(0.0f));
}

void InputState::SetScreenSize(int width, int height) {
    pendingWidth_ = width;
    pendingHeight_ = height;
}

InputState::TrackedTouch* InputState::LiveTouch(int fingerId) {
    for (auto& t : tracked_) {
        if (t.fingerId == fingerId && !t.ending) return &t;
    }
    return nullptr;
}

void InputState::TouchBegin(int fingerId, glm::vec2 position) {
    if (LiveTouch(fingerId)) {
        Log::Warning("Input: finger " + std::to_string(fingerId) + " began while down; ignored");
        return;
    }
    TrackedTouch touch;
    touch.fingerId = fingerId;
    touch.position = position;
    touch.reported = position;
    tracked_.push_back(touch);
    if (!mouseFinger_) {
        mouseFinger_ = fingerId;
        PointerMove(position);
        KeyDown(Key::Mouse0);
    }
}

void InputState::TouchMove(int fingerId, glm::vec2 position) {
    TrackedTouch* touch = LiveTouch(fingerId);
    if (!touch) return;
    touch->position = position;
    if (mouseFinger_ == fingerId) PointerMove(position);
}

void InputState::TouchEnd(int fingerId) {
    EndTouch(fingerId, TouchPhase::Ended);
}

void InputState::TouchCancel(int fingerId) {
    EndTouch(fingerId, TouchPhase::Canceled);
}

void InputState::EndTouch(int fingerId, TouchPhase phase) {
    TrackedTouch* touch = LiveTouch(fingerId);
    if (!touch) return;
    touch->ending = phase;
    if (mouseFinger_ == fingerId) {
        mouseFinger_.reset();
        KeyUp(Key::Mouse0);
    }
}

void InputState::BeginFrame(float realFrameTime) {
    held_ = pressed_;
    down_ = wentDown_;
    up_ = wentUp_;
    wentDown_.fill(false);
    wentUp_.fill(false);
    padHeld_ = padPressed_;
    padDown_ = padWentDown_;
    padWentDown_.fill(false);

    horizontal_ = StepAxis(horizontal_, RawAxis(Axis::Horizontal), realFrameTime);
    vertical_ = StepAxis(vertical_, RawAxis(Axis::Vertical), realFrameTime);
    mouseAxes_ = pendingDelta_ * kMouseSensitivity;
    scrollAxis_ = pendingScroll_ * kMouseSensitivity;
    pendingDelta_ = glm::vec2(0.0f);
    pendingScroll_ = 0.0f;

    glm::vec2 keys(RawAxis(Axis::Horizontal), RawAxis(Axis::Vertical));
    if (glm::length(keys) > 1.0f) keys = glm::normalize(keys);
    const glm::vec2 pad = LiveStick(pendingSticks_[0]);
    moveStick_ = glm::length(pad) > glm::length(keys) ? pad : keys;
    lookStick_ = LiveStick(pendingSticks_[1]);

    pointer_ = pendingPointer_;
    screenWidth_ = pendingWidth_;
    screenHeight_ = pendingHeight_;
    BuildTouches();
}

void InputState::BuildTouches() {
    std::erase_if(tracked_, [](const TrackedTouch& t) { return t.gone; });
    touches_.clear();
    for (auto& t : tracked_) {
        Touch touch{t.fingerId, TouchPhase::Stationary, t.position, t.position - t.reported};
        if (!t.shown) {
            // An end that came in the same frame waits for the next one.
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = glm::vec2(0.0f);
            t.shown = true;
        } else if (t.ending) {
            touch.phase = *t.ending;
            t.gone = true;
        } else if (t.position != t.reported) {
            touch.phase = TouchPhase::Moved;
        }
        t.reported = t.position;
        touches_.push_back(touch);
    }
}

float InputState::RawAxis(Axis axis) const {
    switch (axis) {
        case Axis::Horizontal:
            return Direction(held_[Index(Key::D)] || held_[Index(Key::RightArrow)],
                             held_[Index(Key::A)] || held_[Index(Key::LeftArrow)]);
        case Axis::Vertical:
            return Direction(held_[Index(Key::W)] || held_[Index(Key::UpArrow)],
                             held_[Index(Key::S)] || held_[Index(Key::DownArrow)]);
        case Axis::MouseX:
            return mouseAxes_.x;
        case Axis::MouseY:
            return mouseAxes_.y;
        case Axis::ScrollWheel:
            return scrollAxis_;
    }
    return 0.0f;
}

std::optional<InputState::Axis> InputState::FindAxis(std::string_view name) const {
    if (name == "Horizontal") return Axis::Horizontal;
    if (name == "Vertical") return Axis::Vertical;
    if (name == "Mouse X") return Axis::MouseX;
    if (name == "Mouse Y") return Axis::MouseY;
    if (name == "Mouse ScrollWheel") return Axis::ScrollWheel;
    ReportUnknown("axis", name);
    return std::nullopt;
}

std::optional<Key> InputState::FindButton(std::string_view name) const {
    if (name == "Jump") return Key::Space;
    ReportUnknown("button", name);
    return std::nullopt;
}

void InputState::ReportUnknown(std::string_view kind, std::string_view name) const {
    std::string key = std::string(kind) + ":" + std::string(name);
    if (!reportedNames_.insert(key).second) return;
    Log::Error("Input: unknown " + std::string(kind) + " '" + std::string(name) + "'");
}

float InputState::GetAxis(std::string_view name) const {
    auto axis = FindAxis(name);
    if (!axis) return 0.0f;
    if (*axis == Axis::Horizontal) return horizontal_;
    if (*axis == Axis::Vertical) return vertical_;
    return RawAxis(*axis);
}

float InputState::GetAxisRaw(std::string_view name) const {
    auto axis = FindAxis(name);
    return axis ? RawAxis(*axis) : 0.0f;
}

bool InputState::GetButton(std::string_view name) const {
    auto key = FindButton(name);
    return key && GetKey(*key);
}

bool InputState::GetButtonDown(std::string_view name) const {
    auto key = FindButton(name);
    return key && GetKeyDown(*key);
}

bool InputState::GetButtonUp(std::string_view name) const {
    auto key = FindButton(name);
    return key && GetKeyUp(*key);
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        Log::Error("Input: touch index " + std::to_string(index) + " out of range (" +
                   std::to_string(TouchCount()) + " touches)");
        return Touch{};
    }
    return touches_[static_cast<std::size_t>(index)];
}
