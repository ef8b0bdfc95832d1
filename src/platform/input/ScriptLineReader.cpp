/*
 * Turns the tokens of one script line into a ScriptEvent. ScriptLineReader::Read parses the
 * leading @ time, makes sure an action word follows, then hands the same tokens and event to an
 * EventReader, which picks a method by that word. The method checks that an argument exists before
 * reading it, and returns an empty string on success or the reason the line is wrong. The event is
 * filled in along the way, so after an error it may hold part of the line and is not to be used.
 */
#include "platform/input/ScriptLineReader.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

using Tokens = std::vector<ScriptTokens::Token>;

bool IsDigits(std::string_view s) {
    // Failing on an empty string is what turns away "@s", "@.5s" and "@1.s" in ParseTime, where a
    // part without digits is left.
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // from_chars stops at the first character it cannot use, so the whole string is a number only
    // when ptr reaches the end: "1.5x" fails. It also reads "inf" and "nan", which isfinite then
    // turns away.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseCount(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // IsDigits is what rejects "-5", which from_chars reads into an int without complaint; a
    // number too large for an int fails through ec. `out` may have been written even when the
    // result is false.
    return IsDigits(s) && ec == std::errc() && ptr == end;
}

// "@12" is frame 12, "@1.5s" is 1.5 seconds after the start.
bool ParseTime(std::string_view word, ScriptEvent& event) {
    if (word.size() < 2 || word[0] != '@') return false;
    std::string_view body = word.substr(1);
    // Without a trailing s the rest must be a whole frame number, so "@1.5" is refused while
    // "@1.5s" and "@2s" are times.
    if (body.back() != 's') return ParseCount(std::string(body), event.frame);
    body.remove_suffix(1);
    // Checking the digits by hand keeps out forms that from_chars would accept, such as "1e3",
    // "-1" or "inf".
    std::size_t dot = body.find('.');
    bool digits = dot == std::string_view::npos
                      ? IsDigits(body)
                      : IsDigits(body.substr(0, dot)) && IsDigits(body.substr(dot + 1));
    if (!digits) return false;
    double seconds = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), seconds);
    if (ec != std::errc() || ptr != body.data() + body.size()) return false;
    // event.frame is left as it was; FrameOf works it out from the seconds once given a frame
    // time.
    event.seconds = seconds;
    return true;
}

// Takes names joined by single slashes, such as "Canvas/Menu/Play"; a slash at either end or a
// doubled one would leave an empty name.
bool IsObjectPath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.back() != '/' &&
           path.find("//") == std::string_view::npos;
}

// Reads the arguments of one event; every method returns the reason the line is wrong, or "".
class EventReader {
public:
    EventReader(const Tokens& tokens, ScriptEvent& event) : tokens_(tokens), event_(event) {}

    std::string Read() {
        // Index 1 exists because ScriptLineReader::Read turns away lines that hold only a time.
        const std::string& verb = tokens_[1].text;
        if (verb == "down") return KeyEvent(ScriptAction::KeyDown, "down KEY");
        if (verb == "up") return KeyEvent(ScriptAction::KeyUp, "up KEY");
        if (verb == "tap") return KeyEvent(ScriptAction::KeyTap, "tap KEY");
        if (verb == "touch") return TouchEvent();
        if (verb == "pointer") return Vector(ScriptAction::Pointer, "pointer X Y");
        if (verb == "mouse") return Vector(ScriptAction::Mouse, "mouse DX DY");
        if (verb == "scroll") return ScrollEvent();
        if (verb == "screen") return ScreenEvent();
        if (verb == "click") return Widget(ScriptAction::Click, "click PATH", 0);
        if (verb == "type") return TypeEvent();
        if (verb == "submit") return Widget(ScriptAction::Submit, "submit PATH", 0);
        if (verb == "drag") return SliderEvent();
        if (verb == "pick") return DropdownEvent();
        if (verb == "joystick") return JoystickEvent();
        if (verb == "pad") return PadEvent();
        if (verb == "teleport") return TeleportEvent();
        if (verb == "face") return Widget(ScriptAction::Face, "face PATH", 0);
        if (verb == "walk") return WalkEvent();
        return "unknown action '" + verb + "'";
    }

private:
    static constexpr const char* kTouchUsage =
        "touch begin ID X Y | touch move ID X Y | touch end ID | touch cancel ID";

    // Arguments start after the time and the action, so Arg(0) is token 2. There is no bounds
    // check here; callers check the token count first.
    const std::string& Arg(std::size_t i) const { return tokens_[2 + i].text; }

    std::string Expect(std::size_t count, const char* usage) const {
        // The count is exact, so surplus words are refused as well as missing ones.
        if (tokens_.size() != 2 + count) return std::string("usage: ") + usage;
        return "";
    }

    std::string Float(std::size_t i, float& out) const {
        if (ParseFloat(Arg(i), out)) return "";
        return "expected a number, got '" + Arg(i) + "'";
    }

    std::string Count(std::size_t i, int& out) const {
        if (ParseCount(Arg(i), out)) return "";
        return "expected a whole number of 0 or more, got '" + Arg(i) + "'";
    }

    std::string KeyEvent(ScriptAction action, const char* usage) {
        event_.action = action;
        if (auto error = Expect(1, usage); !error.empty()) return error;
        auto key = KeyFromName(Arg(0));
        if (!key) return "unknown key '" + Arg(0) + "'";
        event_.key = *key;
        return "";
    }

    // `first` counts the arguments before the pair. "touch begin 1 100 200" passes 2, so four
    // arguments are required, and x and y come from Arg(2) and Arg(3).
    std::string Vector(ScriptAction action, const char* usage, std::size_t first = 0) {
        event_.action = action;
        if (auto error = Expect(first + 2, usage); !error.empty()) return error;
        if (auto error = Float(first, event_.value.x); !error.empty()) return error;
        return Float(first + 1, event_.value.y);
    }

    std::string TouchEvent() {
        if (tokens_.size() < 3) return std::string("usage: ") + kTouchUsage;
        const std::string& phase = Arg(0);
        std::string error;
        if (phase == "begin" || phase == "move") {
            auto action = phase == "begin" ? ScriptAction::TouchBegin : ScriptAction::TouchMove;
            error = Vector(action, kTouchUsage, 2);
        } else if (phase == "end" || phase == "cancel") {
            event_.action = phase == "end" ? ScriptAction::TouchEnd : ScriptAction::TouchCancel;
            error = Expect(2, kTouchUsage);
        } else {
            return std::string("usage: ") + kTouchUsage;
        }
        if (!error.empty()) return error;
        return Count(1, event_.id);
    }

    std::string ScrollEvent() {
        event_.action = ScriptAction::Scroll;
        if (auto error = Expect(1, "scroll AMOUNT"); !error.empty()) return error;
        return Float(0, event_.value.x);
    }

    std::string ScreenEvent() {
        event_.action = ScriptAction::Screen;
        if (auto error = Expect(2, "screen WIDTH HEIGHT"); !error.empty()) return error;
        for (std::size_t i = 0; i < 2; ++i) {
            int size = 0;
            // ParseCount already refuses signs and fractions, which leaves only zero to exclude.
            if (!ParseCount(Arg(i), size) || size == 0) {
                return "expected a whole number of 1 or more, got '" + Arg(i) + "'";
            }
            event_.value[static_cast<glm::length_t>(i)] = static_cast<float>(size);
        }
        return "";
    }

    // Checks the count and the path; `extra` arguments follow the path.
    std::string Widget(ScriptAction action, const char* usage, std::size_t extra) {
        event_.action = action;
        if (auto error = Expect(1 + extra, usage); !error.empty()) return error;
        if (!IsObjectPath(Arg(0))) return "bad object path '" + Arg(0) + "'";
        event_.path = Arg(0);
        return "";
    }

    std::string TypeEvent() {
        if (auto error = Widget(ScriptAction::Type, "type PATH TEXT", 1); !error.empty()) {
            return error;
        }
        event_.text = Arg(1);
        return "";
    }

    std::string SliderEvent() {
        if (auto error = Widget(ScriptAction::Slider, "drag PATH VALUE", 1); !error.empty()) {
            return error;
        }
        return Float(1, event_.value.x);
    }

    std::string DropdownEvent() {
        if (auto error = Widget(ScriptAction::Dropdown, "pick PATH INDEX", 1); !error.empty()) {
            return error;
        }
        // Only the form of the index is checked here, not whether the dropdown has that option.
        return Count(1, event_.id);
    }

    std::string PadEvent() {
        static constexpr const char* kUsage =
            "pad down BUTTON | pad up BUTTON | pad stick left|right X Y";
        if (tokens_.size() < 3) return std::string("usage: ") + kUsage;
        const std::string& what = Arg(0);
        if (what == "down" || what == "up") {
            event_.action = what == "down" ? ScriptAction::PadDown : ScriptAction::PadUp;
            if (auto error = Expect(2, kUsage); !error.empty()) return error;
            auto button = PadButtonFromName(Arg(1));
            if (!button) return "unknown gamepad button '" + Arg(1) + "'";
            event_.padButton = *button;
            return "";
        }
        if (what != "stick") return std::string("usage: ") + kUsage;
        event_.action = ScriptAction::PadStick;
        // The word stick, the side and two numbers make four arguments; UnitPair starts at Arg(2),
        // past the first two.
        if (auto error = Expect(4, kUsage); !error.empty()) return error;
        if (Arg(1) != "left" && Arg(1) != "right") return "unknown stick '" + Arg(1) + "'";
        event_.stick = Arg(1) == "left" ? PadStickId::Left : PadStickId::Right;
        return UnitPair(2, "stick");
    }

    // Two numbers in -1..1 from argument `first` on, into the event's value.
    std::string UnitPair(std::size_t first, const char* what) {
        for (std::size_t i = 0; i < 2; ++i) {
            float v = 0;
            if (auto error = Float(first + i, v); !error.empty()) return error;
            // Both ends are allowed, and a value beyond them is refused rather than clamped, so
            // "1.01" is an error.
            if (v < -1.0f || v > 1.0f)
                return std::string(what) + " value '" + Arg(first + i) + "' is outside -1..1";
            event_.value[static_cast<glm::length_t>(i)] = v;
        }
        return "";
    }

    std::string JoystickEvent() {
        if (auto error = Widget(ScriptAction::Joystick, "joystick PATH X Y", 2); !error.empty()) {
            return error;
        }
        return UnitPair(1, "joystick");
    }

    // "teleport PATH" or "teleport PATH DX DY DZ".
    std::string TeleportEvent() {
        static constexpr const char* kUsage = "teleport PATH [DX DY DZ]";
        // Anything after the path demands all three offsets: "teleport A 1 2" has five tokens, so
        // extra is 3, Widget expects six and returns the usage. With the path alone, event_.offset
        // is not written and keeps the value the event came with.
        const std::size_t extra = tokens_.size() > 3 ? 3 : 0;
        if (auto error = Widget(ScriptAction::Teleport, kUsage, extra); !error.empty()) {
            return error;
        }
        for (std::size_t i = 0; i < extra; ++i) {
            if (auto error = Float(1 + i, event_.offset[static_cast<glm::length_t>(i)]);
                !error.empty()) {
                return error;
            }
        }
        return "";
    }

    // "walk PATH" stops 1.5 m from the object; "walk PATH DISTANCE" that far.
    std::string WalkEvent() {
        static constexpr const char* kUsage = "walk PATH [DISTANCE]";
        // Any further word counts as a distance, and Widget's exact count then refuses a second
        // one.
        const std::size_t extra = tokens_.size() > 3 ? 1 : 0;
        if (auto error = Widget(ScriptAction::Walk, kUsage, extra); !error.empty()) return error;
        // Set first so that a line with no distance returns with the default; a given distance
        // overwrites it.
        event_.value.x = kDefaultWalkStop;
        if (extra == 0) return "";
        if (auto error = Float(1, event_.value.x); !error.empty()) return error;
        if (event_.value.x <= 0) return "walk distance '" + Arg(1) + "' is not above 0";
        return "";
    }

    static constexpr float kDefaultWalkStop = 1.5f;

    const Tokens& tokens_;
    ScriptEvent& event_;
};

}  // namespace

std::string ScriptLineReader::Read(const Tokens& tokens, ScriptEvent& event) {
    // The tests run left to right, so tokens[0] and its first character are read only once they
    // are known to exist. A quoted first word is refused even if it begins with @.
    if (tokens.empty() || tokens[0].quoted || tokens[0].text.empty() || tokens[0].text[0] != '@') {
        return "expected '@' and a frame or a time at the start of the line";
    }
    if (!ParseTime(tokens[0].text, event)) {
        return "bad time '" + tokens[0].text + "' (write @FRAME or @SECONDSs)";
    }
    if (tokens.size() < 2) return "missing action after '" + tokens[0].text + "'";
    return EventReader(tokens, event).Read();
}
