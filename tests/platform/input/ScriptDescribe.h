/*
 * Turns parsed script events into text, so that a test can compare a whole script with a table of
 * strings. The vector overload describes each event in turn and keeps their order. Only the fields
 * printed for an action take part in such a comparison; the others can differ unnoticed.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/input/ScriptEvent.h"

// An event as one line, "FRAME:verb args", to compare parsed scripts against tables.
inline std::string Describe(const ScriptEvent& e) {
    std::ostringstream out;
    out << e.frame << ":";
    // Adds x and y, each with a space before it, so it has to run after the verb has been written.
    auto v = [&] { out << " " << e.value.x << " " << e.value.y; };
    // With no default case, compilers that check enum switches can point out an action that is not
    // handled. At run time such an action would leave just the frame and colon, as in "3:".
    switch (e.action) {
        case ScriptAction::KeyDown:
            out << "down " << KeyName(e.key);
            break;
        case ScriptAction::KeyUp:
            out << "up " << KeyName(e.key);
            break;
        case ScriptAction::KeyTap:
            out << "tap " << KeyName(e.key);
            break;
        case ScriptAction::TouchBegin:
            // The comma operator finishes the left side before v() runs, which puts the id ahead
            // of the coordinates: finger 1 at (700, 300) on frame 2 gives "2:touch begin 1 700
            // 300".
            out << "touch begin " << e.id, v();
            break;
        case ScriptAction::TouchMove:
            out << "touch move " << e.id, v();
            break;
        case ScriptAction::TouchEnd:
            out << "touch end " << e.id;
            break;
        case ScriptAction::TouchCancel:
            out << "touch cancel " << e.id;
            break;
        case ScriptAction::Pointer:
            out << "pointer", v();
            break;
        case ScriptAction::Mouse:
            out << "mouse", v();
            break;
        case ScriptAction::Scroll:
            out << "scroll " << e.value.x;
            break;
        case ScriptAction::Screen:
            out << "screen", v();
            break;
        case ScriptAction::Click:
            // The brackets show where a path starts and stops, so stray spaces or an empty path
            // stand out.
            out << "click [" << e.path << "]";
            break;
        case ScriptAction::Type:
            out << "type [" << e.path << "] [" << e.text << "]";
            break;
        case ScriptAction::Submit:
            out << "submit [" << e.path << "]";
            break;
        case ScriptAction::Slider:
            out << "drag [" << e.path << "] " << e.value.x;
            break;
        case ScriptAction::Dropdown:
            // Here id is the option's index; for touches it is the finger.
            out << "pick [" << e.path << "] " << e.id;
            break;
        case ScriptAction::Joystick:
            out << "joystick [" << e.path << "]", v();
            break;
        case ScriptAction::PadDown:
            out << "pad down " << PadButtonName(e.padButton);
            break;
        case ScriptAction::PadUp:
            out << "pad up " << PadButtonName(e.padButton);
            break;
        case ScriptAction::PadStick:
            // The parentheses are needed because << binds tighter than ?:.
            out << "pad stick " << (e.stick == PadStickId::Left ? "left" : "right"), v();
            break;
        case ScriptAction::Teleport:
            out << "teleport [" << e.path << "] " << e.offset.x << " " << e.offset.y << " "
                << e.offset.z;
            break;
        case ScriptAction::Face:
            out << "face [" << e.path << "]";
            break;
        case ScriptAction::Walk:
            out << "walk [" << e.path << "] " << e.value.x;
            break;
    }
    return out.str();
}

inline std::vector<std::string> Describe(const std::vector<ScriptEvent>& events) {
    std::vector<std::string> out;
    out.reserve(events.size());
    for (const ScriptEvent& e : events) out.push_back(Describe(e));
    return out;
}
