#pragma once

#include "platform/scene/SceneEvent.h"
#include "platform/ui/Selectable.h"

// A button: a click raises onClick. The event is a plain field, so code may replace it whole
// (`button.onClick = SceneEvent{}` drops every listener, those wired in the scene included).
class Button : public Selectable {
public:
    SceneEvent onClick;

    static void Reflect(Reflector<Button>& r);

    // Clicks the button as the player would: the listeners run if it is interactable.
    void Press();
    // Held down by a press that began on it.
    bool IsPressed() const { return pressed > 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnDisable() override {
        Selectable::OnDisable();
        pressed = 0;
    }

private:
    int pressed = 0;
};
