/*
 * Checks each event of a script against what the earlier ones hold down, and either takes it in or
 * returns a message and leaves the state as it was. Keys, fingers and gamepad buttons are tracked
 * apart, and other events pass unchecked. event.frame must be resolved beforehand, since
 * event.seconds is not looked at.
 */
#include "platform/input/ScriptHoldTracker.h"

namespace {

std::size_t Index(Key key) {
    return static_cast<std::size_t>(key);
}

std::string KeyText(Key key) {
    return "key " + std::string(KeyName(key));
}

std::string FingerText(int id) {
    return "finger " + std::to_string(id);
}

}  // namespace

bool ScriptHoldTracker::IsDown(Key key, int frame) const {
    int release = releaseFrame_[Index(key)];
    // A tap at frame 10 stores release frame 11, so the key counts as down at 10 and as free from
    // 11 on, with no KeyUp event. A release frame of -1 holds it until KeyUp.
    return keyDown_[Index(key)] && (release < 0 || frame < release);
}

std::string ScriptHoldTracker::Apply(const ScriptEvent& event) {
    switch (event.action) {
        case ScriptAction::KeyDown:
        case ScriptAction::KeyTap:
            if (IsDown(event.key, event.frame)) return KeyText(event.key) + " is already down";
            keyDown_[Index(event.key)] = true;
            releaseFrame_[Index(event.key)] =
                event.action == ScriptAction::KeyTap ? event.frame + 1 : -1;
            return "";
        case ScriptAction::KeyUp:
            if (!IsDown(event.key, event.frame)) return KeyText(event.key) + " is not down";
            keyDown_[Index(event.key)] = false;
            return "";
        case ScriptAction::TouchBegin:
            if (!fingers_.insert(event.id).second) {
                return FingerText(event.id) + " is already down";
            }
            return "";
        case ScriptAction::TouchMove:
        case ScriptAction::TouchEnd:
        case ScriptAction::TouchCancel:
            if (!fingers_.contains(event.id)) return FingerText(event.id) + " is not down";
            // A move needs the finger down but leaves it so.
            if (event.action != ScriptAction::TouchMove) fingers_.erase(event.id);
            return "";
        case ScriptAction::PadDown:
        case ScriptAction::PadUp: {
            bool& down = padDown_[static_cast<std::size_t>(event.padButton)];
            const bool pressing = event.action == ScriptAction::PadDown;
            // Already being in the wanted state is the error for both actions.
            if (down == pressing)
                return "gamepad button " + std::string(PadButtonName(event.padButton)) +
                       (pressing ? " is already down" : " is not down");
            down = pressing;
            return "";
        }
        default:
            return "";
    }
}
