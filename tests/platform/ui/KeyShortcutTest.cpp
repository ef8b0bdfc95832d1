/*
 * Checks that a key or a mouse button bound to a button clicks it once per press. Each test sets
 * the key, feeds presses through the input state frame by frame and counts the clicks.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/KeyShortcut.h"

namespace {

class KeyShortcutTest : public UiFixture {
protected:
    KeyShortcutTest() {
        UseInput();
        button = &MakeWidget<Button>(MakeCanvas(), "Swing", {0, 0}, {100, 100});
        shortcut = &button->GetObject().AddComponent<KeyShortcut>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    // The cursor's visibility is static, so without the reset a test that hides the cursor would
    // change the ones that run after it.
    ~KeyShortcutTest() override { Cursor::Reset(); }
    void Tap(Key key) {
        input.KeyDown(key);
        InputFrame();
        input.KeyUp(key);
        InputFrame();
    }

    Button* button;
    KeyShortcut* shortcut;
    int clicks = 0;
};

}  // namespace

TEST_F(KeyShortcutTest, AKeyPressesTheButtonOncePerPress) {
    shortcut->key = Key::E;
    input.KeyDown(Key::E);
    InputFrame();
    InputFrame();  // held: no second press
    EXPECT_EQ(clicks, 1);
    input.KeyUp(Key::E);
    InputFrame();
    button->interactable = false;
    Tap(Key::E);
    EXPECT_EQ(clicks, 1);
}

TEST_F(KeyShortcutTest, AMouseButtonCountsOnlyWhileThePointerLooksAround) {
    shortcut->key = Key::Mouse0;
    input.PointerMove({50, 50});  // a click on the button itself: pressed once, by the click
    // If the shortcut answered as well while the cursor is shown, this tap would count twice.
    Tap(Key::Mouse0);
    EXPECT_EQ(clicks, 1);
    Cursor::SetVisible(false);
    input.PointerMove({500, 500});
    Tap(Key::Mouse0);
    EXPECT_EQ(clicks, 2);
}
