#include "platform/ui/KeyShortcut.h"

#include "platform/input/Input.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ScreenCover.h"

void KeyShortcut::Reflect(Reflector<KeyShortcut>& r) {
    r.Field("key", &KeyShortcut::key);
}

void KeyShortcut::Tick() {
    if (!Input::GetKeyDown(key)) return;
    const bool mouse = key == Key::Mouse0 || key == Key::Mouse1 || key == Key::Mouse2;
    if (mouse && !Cursor::WantsCapture()) return;
    // A click the advertising takes (on the banner, or anywhere on a full-screen advertisement)
    // is not the game's.
    if (mouse && ScreenCover::Now().TakesPress(Input::MousePosition())) return;
    // A button hidden under a video or an advertisement answers no key either.
    if (Button* button = GetComponent<Button>();
        button && button->IsInteractable() && !ScreenCover::Now().Hides(*button))
        button->Press();
}
