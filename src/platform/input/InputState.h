#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"
#include "platform/input/PadButton.h"
#include "platform/input/Touch.h"

// Collects the raw events a source (the window, or a headless input script) reports during a
// frame and turns them into one frame's snapshot at BeginFrame. Every query reads the snapshot,
// so all components of a frame see the same input however events arrive.
//
// Conventions (docs/input-script.md has the full account):
// - A key pressed and released between two BeginFrame calls went down and went up this frame and
//   is not held.
// - "Horizontal" and "Vertical" move toward the held direction at 3 units/s, fall back to 0 at
//   3 units/s, and snap to 0 first when the held direction reverses; the raw getters give the held
//   direction itself (-1, 0 or 1). Opposite keys held together cancel out.
// - "Mouse X"/"Mouse Y" are the pointer deltas reported this frame times 0.1 (y up);
//   "Mouse ScrollWheel" is the scroll reported this frame times 0.1. Mouse axes are never
//   smoothed.
// - The first finger down also acts as the primary mouse button (Mouse0) and drives the pointer
//   position, as on touch screens a tap is a click.
// - A touch that begins and ends within one frame is reported Began on that frame and Ended
//   (or Canceled) on the next, so that every touch is seen to start and to finish.
// - A gamepad button acts as the key it is bound to (South is Space, and so on: PadButton.h), so
//   the game reads one set of keys whatever the device. Sticks are read through MoveStick and
//   LookStick, with their dead zone taken out.
class InputState {
public:
    static constexpr int kDefaultScreenWidth = 1920;
    static constexpr int kDefaultScreenHeight = 1080;
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    static constexpr float kMouseSensitivity = 0.1f;

    // Raw events; they show in the snapshot of the next BeginFrame.
    void KeyDown(Key key);
    void KeyUp(Key key);
    void PointerMove(glm::vec2 position);
    void PointerDelta(float dx, float dy);
    void Scroll(float amount);
    void TouchBegin(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchEnd(int fingerId);
    void TouchCancel(int fingerId);
    void SetScreenSize(int width, int height);
    void PadDown(PadButton button);
    void PadUp(PadButton button);
    // A stick at (x, y), each in -1..1 with y up; it stays there until moved again.
    void PadStick(PadStickId stick, glm::vec2 value);
    // The pad went away: what it held lets go, its sticks rest.
    void PadReleaseAll();

    // Builds this frame's snapshot. `realFrameTime` (unscaled, so that axes keep moving while the
    // game is paused) drives the smoothing of the keyboard axes.
    void BeginFrame(float realFrameTime);

    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetPad(PadButton button) const { return padHeld_[PadIndex(button)]; }
    bool GetPadDown(PadButton button) const { return padDown_[PadIndex(button)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }

    // Unknown names are a programming error: logged once per name, answered with 0 / false.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order their fingers went down. An index out of range is logged and gives a
    // touch of no finger.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    // Where the devices push the player: the held movement keys (W/A/S/D, arrows) or the left
    // stick, whichever is pushed further, never longer than 1.
    glm::vec2 MoveStick() const { return moveStick_; }
    // The right stick, for looking around.
    glm::vec2 LookStick() const { return lookStick_; }
    // The pointer's movement this frame, in pixels (y up).
    glm::vec2 MouseDelta() const { return mouseAxes_ / kMouseSensitivity; }

    glm::vec2 MousePosition() const { return pointer_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

private:
    enum class Axis { Horizontal, Vertical, MouseX, MouseY, ScrollWheel };

    struct TrackedTouch {
        int fingerId = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};  // position in the latest snapshot
        bool shown = false;        // reported Began already
        std::optional<TouchPhase> ending;
        bool gone = false;  // reported Ended/Canceled; dropped at the next BeginFrame
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t PadIndex(PadButton b) { return static_cast<std::size_t>(b); }
    std::optional<Axis> FindAxis(std::string_view name) const;
    std::optional<Key> FindButton(std::string_view name) const;
    void ReportUnknown(std::string_view kind, std::string_view name) const;
    float RawAxis(Axis axis) const;
    TrackedTouch* LiveTouch(int fingerId);
    void EndTouch(int fingerId, TouchPhase phase);
    void BuildTouches();

    // Raw state, fed by the source.
    std::array<bool, kKeyCount> pressed_{};   // physically down now
    std::array<bool, kKeyCount> wentDown_{};  // since the last BeginFrame
    std::array<bool, kKeyCount> wentUp_{};
    glm::vec2 pendingPointer_{0.0f};
    glm::vec2 pendingDelta_{0.0f};
    float pendingScroll_ = 0.0f;
    int pendingWidth_ = kDefaultScreenWidth;
    int pendingHeight_ = kDefaultScreenHeight;
    std::vector<TrackedTouch> tracked_;
    std::optional<int> mouseFinger_;
    std::array<bool, kPadButtonCount> padPressed_{};
    std::array<bool, kPadButtonCount> padWentDown_{};
    std::array<glm::vec2, 2> pendingSticks_{};

    // This frame's snapshot.
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> down_{};
    std::array<bool, kKeyCount> up_{};
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    glm::vec2 mouseAxes_{0.0f};
    float scrollAxis_ = 0.0f;
    glm::vec2 pointer_{0.0f};
    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;
    std::vector<Touch> touches_;
    std::array<bool, kPadButtonCount> padHeld_{};
    std::array<bool, kPadButtonCount> padDown_{};
    glm::vec2 moveStick_{0.0f};
    glm::vec2 lookStick_{0.0f};

    mutable std::set<std::string, std::less<>> reportedNames_;
};
