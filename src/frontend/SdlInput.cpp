/*
 * Translates each SDL event into calls on an InputState, with typed text going to the UiSystem.
 * Handle is the entry point: it looks up keys and buttons in fixed tables, with the player's
 * rebound keys taking precedence, and converts positions to bottom-left pixels using the sizes
 * last given to SetSizes, so these must be kept current for pointer and touch to land correctly.
 * Open gamepads, finger ids, stick positions and the trigger's state are kept between events,
 * because a single SDL event carries only part of the picture.
 */
#include "frontend/SdlInput.h"

#include <algorithm>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"

// Scancodes name a key's physical place, so W, A, S and D keep their positions on any keyboard
// layout. This is only the default table; key events go through Bound, which lets rebound keys
// override it.
std::optional<Key> SdlInput::KeyFor(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_U:
            return Key::U;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        default:
            return std::nullopt;
    }
}

// SDL_InitSubSystem returns 0 on success. The result is kept so that the destructor only undoes an
// initialisation that worked.
SdlInput::SdlInput() : controllers(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlInput::~SdlInput() {
    // Pads are closed first, while the subsystem that owns them is still running.
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::LoadBindings(const PrefsStore& store) {
    // Starting from empty makes a second load replace the earlier bindings rather than add to
    // them.
    rebound.clear();
    for (int k = 0; k < kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        const std::string name = store.GetString(kBindingPrefix + std::string(KeyName(key)), "");
        if (name.empty()) continue;
        const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        if (code == SDL_SCANCODE_UNKNOWN) {
            Log::Warning("the key '" + name + "' bound to " + std::string(KeyName(key)) +
                         " is not a key SDL knows; " + std::string(KeyName(key)) + " stays");
            continue;
        }
        // Takes the game key away from its default SDL keys; Return has two, so both are silenced.
        // Entries already in the map are kept, which lets two keys swap: if W is bound to "S" and
        // handled first, W's scancode becomes nullopt and S's gives Key::W. Binding S to "W" then
        // leaves that S entry alone and overwrites W's.
        for (int c = 0; c < SDL_NUM_SCANCODES; ++c)
            if (KeyFor(static_cast<SDL_Scancode>(c)) == key &&
                !rebound.contains(static_cast<SDL_Scancode>(c)))
                rebound[static_cast<SDL_Scancode>(c)] = std::nullopt;
        // Comes after the loop so that a key bound to its own default ends up working instead of
        // silenced. If two game keys name the same SDL key, the later one gets it.
        rebound[code] = key;
    }
}

// A found entry holding nullopt is an answer in itself: the key does nothing, and KeyFor must not
// be asked, or the default given away would come back.
std::optional<Key> SdlInput::Bound(SDL_Scancode scancode) const {
    if (auto it = rebound.find(scancode); it != rebound.end()) return it->second;
    return KeyFor(scancode);
}

// SDL's A, B, X and Y become positions on the pad. Buttons outside the table, such as the stick
// clicks, give nullopt and are ignored by Handle.
std::optional<PadButton> SdlInput::PadButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

void SdlInput::PadAxis(const SDL_ControllerAxisEvent& e, InputState& input) {
    // SDL's axis runs from -32768 to 32767, so the lowest value would come out just under -1
    // without the clamp.
    const float v = std::clamp(static_cast<float>(e.value) / 32767.0f, -1.0f, 1.0f);
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            sticks[0].x = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            sticks[0].y = -v;  // SDL's y grows downwards
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            sticks[1].x = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            sticks[1].y = -v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            // The right trigger swings like the right shoulder; the gap between the two
            // thresholds keeps a half-pulled trigger from chattering.
            if (!triggerHeld && v > 0.5f) {
                triggerHeld = true;
                input.PadDown(PadButton::RightShoulder);
            } else if (triggerHeld && v < 0.3f) {
                triggerHeld = false;
                input.PadUp(PadButton::RightShoulder);
            }
            return;
        default:
            return;
    }
    // An event carries one axis only; the other half of each stick comes from the value remembered
    // in sticks.
    input.PadStick(PadStickId::Left, sticks[0]);
    input.PadStick(PadStickId::Right, sticks[1]);
}

std::optional<Key> SdlInput::MouseKeyFor(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Key::Mouse0;
        case SDL_BUTTON_RIGHT:
            return Key::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return Key::Mouse2;
        default:
            return std::nullopt;
    }
}

void SdlInput::SetSizes(glm::ivec2 events, glm::ivec2 drawable) {
    // At least 1 in each direction, so that a window of size zero cannot cause a division by zero
    // in the scale.
    eventSize = glm::max(glm::vec2(events), glm::vec2(1.0f));
    drawableSize = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
}

// With events measured in 1280x720 and a 2560x1440 picture, the scale is 2 and the mouse at (100,
// 50) becomes (200, 1340).
glm::vec2 SdlInput::ToScreen(float x, float y) const {
    const glm::vec2 scale = drawableSize / eventSize;
    return {x * scale.x, drawableSize.y - y * scale.y};
}

glm::vec2 SdlInput::PointerAt(int x, int y) const {
    if (captured) return drawableSize * 0.5f;
    return ToScreen(static_cast<float>(x), static_cast<float>(y));
}

// SDL gives finger positions as fractions of the window from its top-left, so eventSize plays no
// part: (0.25, 0.25) on a 2560x1440 picture is (640, 1080).
glm::vec2 SdlInput::FingerToScreen(float x, float y) const {
    return {x * drawableSize.x, (1.0f - y) * drawableSize.y};
}

// A finger already down keeps its id. With 0 and 1 in use, lifting 0 frees it, and the next finger
// gets 0 again.
int SdlInput::FingerId(SDL_FingerID finger) {
    if (auto known = KnownFinger(finger)) return *known;
    int id = 0;
    while (
        std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers.emplace(finger, id);
    return id;
}

std::optional<int> SdlInput::KnownFinger(SDL_FingerID finger) const {
    auto it = fingers.find(finger);
    if (it == fingers.end()) return std::nullopt;
    return it->second;
}

bool SdlInput::Handle(const SDL_Event& e, InputState& input, UiSystem* ui) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key reaches the game as one press.
            if (e.key.repeat) break;
            if (auto key = Bound(e.key.keysym.scancode)) input.KeyDown(*key);
            if (ui && e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) ui->Backspace();
            break;
        case SDL_KEYUP:
            if (auto key = Bound(e.key.keysym.scancode)) input.KeyUp(*key);
            break;
        case SDL_TEXTINPUT:
            if (ui) ui->TypeText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also imitates a mouse from touches; those events are skipped because the finger
            // events below already report them.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The pointer moves before the button changes, so the press or release happens where
            // the click was.
            input.PointerMove(PointerAt(e.button.x, e.button.y));
            if (auto key = MouseKeyFor(e.button.button)) {
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.KeyDown(*key);
                else
                    input.KeyUp(*key);
            }
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 scale = drawableSize / eventSize;
            input.PointerMove(PointerAt(e.motion.x, e.motion.y));
            // The movement is scaled like a position, but only y's sign changes, as a difference
            // has no origin. It is passed on while captured too, when PointerAt stays at the
            // centre.
            input.PointerDelta(static_cast<float>(e.motion.xrel) * scale.x,
                               -static_cast<float>(e.motion.yrel) * scale.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            float amount = e.wheel.preciseY;
            // A flipped wheel reports its amount with the opposite sign; negating it restores the
            // usual direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            input.Scroll(amount);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, whereas the removal event carries an instance id, so
            // the map is keyed by the instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads.find(e.cdevice.which); it != pads.end()) {
                SDL_GameControllerClose(it->second);
                pads.erase(it);
                // An unplugged pad sends no releases for what was held, so everything is let go
                // here, and the remembered sticks and trigger are reset to match.
                input.PadReleaseAll();
                sticks[0] = sticks[1] = glm::vec2(0.0f);
                triggerHeld = false;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = PadButtonFor(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    input.PadDown(*button);
                else
                    input.PadUp(*button);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            PadAxis(e.caxis, input);
            break;
        case SDL_FINGERDOWN:
            input.TouchBegin(FingerId(e.tfinger.fingerId),
                             FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (auto id = KnownFinger(e.tfinger.fingerId))
                input.TouchMove(*id, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto id = KnownFinger(e.tfinger.fingerId)) {
                // The final position is reported before the touch ends, and the id is freed only
                // after that.
                input.TouchMove(*id, FingerToScreen(e.tfinger.x, e.tfinger.y));
                input.TouchEnd(*id);
                fingers.erase(e.tfinger.fingerId);
            }
            break;
        default:
            break;
    }
    return true;
}
