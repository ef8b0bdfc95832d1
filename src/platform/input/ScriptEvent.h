#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/Key.h"
#include "platform/input/PadButton.h"

// What one line of an input script does (docs/input-script.md).
enum class ScriptAction {
    KeyDown,      // down KEY
    KeyUp,        // up KEY
    KeyTap,       // tap KEY: down on its frame, up on the next
    TouchBegin,   // touch begin ID X Y
    TouchMove,    // touch move ID X Y
    TouchEnd,     // touch end ID
    TouchCancel,  // touch cancel ID
    Pointer,      // pointer X Y
    Mouse,        // mouse DX DY
    Scroll,       // scroll AMOUNT
    Screen,       // screen WIDTH HEIGHT
    Click,        // click PATH
    Type,         // type PATH TEXT
    Submit,       // submit PATH
    Slider,       // drag PATH VALUE
    Dropdown,     // pick PATH INDEX
    Joystick,     // joystick PATH X Y
    PadDown,      // pad down BUTTON
    PadUp,        // pad up BUTTON
    PadStick,     // pad stick left|right X Y
    Teleport,     // teleport PATH [DX DY DZ]
    Face,         // face PATH
    Walk,         // walk PATH [DISTANCE]
};

struct ScriptEvent {
    int line = 0;  // 1-based, for messages
    // The frame it happens on: as written, or resolved from `seconds` when the script was read.
    int frame = 0;
    std::optional<double> seconds;  // set when the line gave a time ("@1.5s")
    ScriptAction action = ScriptAction::KeyDown;
    Key key = Key::Space;
    PadButton padButton = PadButton::South;
    PadStickId stick = PadStickId::Left;
    int id = 0;  // finger id of a touch; option index of a dropdown
    // Position, delta, (scroll, 0), (width, height), (slider value, 0), joystick or stick (x, y),
    // (distance, 0) of a walk.
    glm::vec2 value{0.0f};
    glm::vec3 offset{0.0f};  // of a teleport, from the object's position
    std::string path;        // object path of the widget, teleport and face events
    std::string text;        // text of a type event
};

// The frame an event happens on with frames of `frameTime` seconds: frame n starts at
// n * frameTime, and a time t falls on the first frame that starts at or after it (within a
// millionth of a frame, so that 1.5 s at 60 frames per second is frame 90, not 91).
int FrameOf(const ScriptEvent& event, double frameTime);
