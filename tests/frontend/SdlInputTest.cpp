/*
 * Feeds hand-built SDL events through SdlInput into an InputState and checks what the game then
 * reads from it. Each test that looks at game input follows the same path: send events, call
 * BeginFrame, then query, because the queries are made against the frame that BeginFrame opens.
 * Keys, mouse, fingers and gamepad share one InputState per test, and the fixture is built anew
 * for every test, so nothing stays held between them. Close and quit requests show in Handle's
 * return value instead.
 */
#include "frontend/SdlInput.h"

#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// Zero-initialising the event leaves every field not set here at 0, so a test depends only on the
// values it names.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y growing downward, not in
// event units as for the mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A window of 640 × 360 event units drawn at 1280 × 720 pixels, as on a high-DPI screen.
class SdlInputTest : public ::testing::Test {
protected:
    // The two sizes differ by a factor of 2, so a mouse position or delta that was left unscaled
    // would fail the tests.
    SdlInputTest() { events.SetSizes({640, 360}, {1280, 720}); }
    // Expects Handle to return true, so events that ask to quit have to call Handle directly.
    void Send(const SDL_Event& e) { EXPECT_TRUE(events.Handle(e, input, nullptr)); }
    SdlInput events;
    InputState input;
};

TEST_F(SdlInputTest, KeysMapToTheGameKeysAndAutoRepeatIsNoNewPress) {
    const std::pair<SDL_Scancode, std::optional<Key>> table[] = {
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_UP, Key::UpArrow},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_RSHIFT, std::nullopt},
        {SDL_SCANCODE_Z, std::nullopt},
    };
    for (const auto& [code, key] : table) EXPECT_EQ(SdlInput::KeyFor(code), key) << code;

    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    // The repeat flag marks SDL's auto-repeat: the key stays held in the next frame, but its down
    // edge must not fire again.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
    input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(input.GetKey(Key::W));
    EXPECT_FALSE(input.GetKeyDown(Key::W));
    Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_FALSE(input.GetKey(Key::W));
}

TEST_F(SdlInputTest, MouseIsInPicturePixelsFromTheBottomLeftWithDeltasUp) {
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 110;
    motion.motion.y = 40;
    motion.motion.xrel = 10;
    motion.motion.yrel = -10;
    Send(motion);
    input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(input.GetKeyDown(Key::Mouse1));
    // The motion event's position counts, not the earlier click's: x is 110 * 2 = 220, and y is
    // flipped, 720 - 40 * 2 = 640.
    EXPECT_EQ(input.MousePosition(), glm::vec2(220.0f, 640.0f));
    // Pixel deltas times the mouse sensitivity; moving up the window is up for the game.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 20.0f * InputState::kMouseSensitivity);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 20.0f * InputState::kMouseSensitivity);
}

TEST_F(SdlInputTest, FingersGetTheLowestFreeIdAndPixelPositions) {
    Send(FingerEvent(SDL_FINGERDOWN, 9000, 0.25f, 0.75f));
    Send(FingerEvent(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    input.BeginFrame(1.0f / 60);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // 0.25 * 1280 = 320, and with y flipped (1 - 0.75) * 720 = 180.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(320.0f, 180.0f));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);

    Send(FingerEvent(SDL_FINGERUP, 9000, 0.25f, 0.75f));
    input.BeginFrame(1.0f / 60);
    input.BeginFrame(1.0f / 60);
    Send(FingerEvent(SDL_FINGERDOWN, 9002, 1.0f, 0.0f));
    input.BeginFrame(1.0f / 60);
    ASSERT_EQ(input.TouchCount(), 2);
    // The new finger takes the freed id 0 but is listed after the one still down, so a touch's
    // index is not its id.
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(1280.0f, 720.0f));
}

TEST_F(SdlInputTest, ClosingTheWindowAsksToQuit) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(events.Handle(close, input, nullptr));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(events.Handle(quit, input, nullptr));
}

}  // namespace

TEST_F(SdlInputTest, GamepadButtonsSticksAndTheTrigger) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(e);
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick y is negative when pushed up, so the sign flips; the full -32768 must give
    // exactly 1.
    e.caxis.value = -32768;  // pushed away from the player
    Send(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // The trigger's axis is read as a button: 20000 presses it and 0 releases it. The 12000 below
    // tests holding only because the press came first.
    e.caxis.value = 20000;
    Send(e);
    input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_EQ(input.MoveStick(), glm::vec2(0, 1));
    EXPECT_TRUE(input.GetPad(PadButton::RightShoulder));
    e.caxis.value = 12000;  // between the thresholds: still held
    Send(e);
    input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(input.GetPad(PadButton::RightShoulder));
    e.caxis.value = 0;
    Send(e);
    input.BeginFrame(1.0f / 60);
    EXPECT_FALSE(input.GetPad(PadButton::RightShoulder));
    EXPECT_EQ(SdlInput::PadButtonFor(SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadButton::DpadLeft);
    EXPECT_EQ(SdlInput::PadButtonFor(SDL_CONTROLLER_BUTTON_GUIDE), std::nullopt);
}

TEST_F(SdlInputTest, ReboundKeysComeFromTheStore) {
    auto store = PrefsStore::OpenInMemory();
    // The stored name holds the game's key and the value the physical key that now triggers it.
    store->SetString("KeyBinding.Space", "F");
    store->SetString("KeyBinding.E", "no such key");
    events.LoadBindings(*store);
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F));
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_E));
    input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::E));  // a bad name leaves the key as it was
    Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_F));
    // F goes up and the physical space bar down within one frame; if the bar still counted as
    // Space, GetKey below would be true.
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));  // given away to F
    input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
}
