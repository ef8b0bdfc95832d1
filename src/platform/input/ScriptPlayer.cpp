/*
 * Merges two frame-ordered queues, the script's events and the key releases owed by taps, into
 * calls on the input state and the UI handler. Play takes whichever head is due first until
 * neither is due, and Apply carries out one event, queueing a release when that event is a tap. A
 * failure text from Apply becomes the status error, prefixed with file name and line, and ends
 * playback, because the loop runs only while the status is Ok. The position, the queue and the
 * status persist, so each call resumes where the last one stopped.
 */
#include "platform/input/ScriptPlayer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/input/InputState.h"
#include "platform/input/ScriptUiHandler.h"

namespace {

std::string Missing(const char* widget, const std::string& path) {
    return std::string("no ") + widget + " at '" + path + "'";
}

// Done maps to an empty string, which Apply hands back as its own success value.
std::string MoveError(ScriptMoveResult result, const std::string& path) {
    switch (result) {
        case ScriptMoveResult::Done:
            return "";
        case ScriptMoveResult::NoObject:
            return "no object at '" + path + "'";
        case ScriptMoveResult::NoPlayer:
            return "no player in the scene to move";
    }
    return "";
}

}  // namespace

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

int ScriptPlayer::LastFrame() const {
    const auto& events = script_.Events();
    // Only events on the final frame need a look: a tap on frame 9 is released on 10, no later
    // than a last event on 10, while a tap on 10 makes the result 11. Without events the loop body
    // does not run and -1 stands.
    int last = -1;
    // A tap near the end lets go one frame after the last event.
    for (auto it = events.rbegin(); it != events.rend() && it->frame == events.back().frame; ++it) {
        last = std::max(last, it->frame + (it->action == ScriptAction::KeyTap ? 1 : 0));
    }
    return last;
}

ScriptStatus ScriptPlayer::Play(int frame, InputState& state, ScriptUiHandler& ui) {
    // Serves as the frame of an empty queue, so that the other queue wins the comparison.
    constexpr int kNever = std::numeric_limits<int>::max();
    const auto& events = script_.Events();
    while (status_.Ok()) {
        int eventFrame = next_ < events.size() ? events[next_].frame : kNever;
        int releaseFrame = releases_.empty() ? kNever : releases_.front().frame;
        if (std::min(eventFrame, releaseFrame) > frame) break;
        // On a tie the release goes first: with one key tapped on frames 5 and 6, it goes up and
        // then down again on 6, and its second release waits for 7.
        if (releaseFrame <= eventFrame) {
            state.KeyUp(releases_.front().key);
            releases_.erase(releases_.begin());
            continue;
        }
        const ScriptEvent& event = events[next_++];
        std::string error = Apply(event, state, ui);
        if (!error.empty()) {
            status_.error = script_.FileName() + ":" + std::to_string(event.line) + ": " + error;
        }
    }
    return status_;
}

std::string ScriptPlayer::Apply(const ScriptEvent& e, InputState& state, ScriptUiHandler& ui) {
    switch (e.action) {
        case ScriptAction::KeyDown:
            state.KeyDown(e.key);
            break;
        case ScriptAction::KeyUp:
            state.KeyUp(e.key);
            break;
        case ScriptAction::KeyTap:
            state.KeyDown(e.key);
            // Events come in frame order, so appending keeps the queue sorted. If Play jumps past
            // this frame, the key goes down and up within one call.
            releases_.push_back({e.frame + 1, e.key});
            break;
        case ScriptAction::PadDown:
            state.PadDown(e.padButton);
            break;
        case ScriptAction::PadUp:
            state.PadUp(e.padButton);
            break;
        case ScriptAction::PadStick:
            state.PadStick(e.stick, e.value);
            break;
        case ScriptAction::TouchBegin:
            state.TouchBegin(e.id, e.value);
            break;
        case ScriptAction::TouchMove:
            state.TouchMove(e.id, e.value);
            break;
        case ScriptAction::TouchEnd:
            state.TouchEnd(e.id);
            break;
        case ScriptAction::TouchCancel:
            state.TouchCancel(e.id);
            break;
        case ScriptAction::Pointer:
            state.PointerMove(e.value);
            break;
        case ScriptAction::Mouse:
            state.PointerDelta(e.value.x, e.value.y);
            break;
        case ScriptAction::Scroll:
            state.Scroll(e.value.x);
            break;
        case ScriptAction::Screen:
            state.SetScreenSize(static_cast<int>(e.value.x), static_cast<int>(e.value.y));
            break;
        case ScriptAction::Click:
            if (!ui.Click(e.path)) return Missing("button", e.path);
            break;
        case ScriptAction::Type:
            if (!ui.Type(e.path, e.text)) return Missing("input field", e.path);
            break;
        case ScriptAction::Submit:
            if (!ui.Submit(e.path)) return Missing("input field", e.path);
            break;
        case ScriptAction::Slider:
            if (!ui.SetSlider(e.path, e.value.x)) return Missing("slider", e.path);
            break;
        case ScriptAction::Dropdown:
            // False covers a missing dropdown as well as a missing option, so the message names
            // both the path and the index.
            if (!ui.PickDropdown(e.path, e.id)) {
                return Missing("dropdown", e.path) + " with option " + std::to_string(e.id);
            }
            break;
        case ScriptAction::Joystick:
            if (!ui.SetJoystick(e.path, e.value.x, e.value.y)) return Missing("joystick", e.path);
            break;
        case ScriptAction::Teleport:
            return MoveError(ui.Teleport(e.path, e.offset), e.path);
        case ScriptAction::Face:
            return MoveError(ui.Face(e.path), e.path);
        case ScriptAction::Walk:
            return MoveError(ui.Walk(e.path, e.value.x), e.path);
    }
    return "";
}
