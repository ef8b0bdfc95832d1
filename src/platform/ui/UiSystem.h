#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ServedList.h"
#include "platform/scene/Subsystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TouchField.h"

class Component;
class Dropdown;
class Graphic;
class Selectable;
enum class SelectionState;

// Runs the widgets: routes presses to them and lays out the canvases. Every finger of this
// frame's input snapshot is a press of its own (pointer id = finger id), and the primary mouse
// button is one more (kMousePointer) while no finger is down - a finger also acts as the mouse
// button, and must not press twice. Return submits the focused input field.
//
// A press goes to the first pointer handler at or above the topmost raycast-target graphic
// under it, on the screen-space canvases (higher sorting order first, then the later canvas;
// within a canvas, later in the hierarchy is on top). An open dropdown takes the next press
// before anything else. World-space canvases show labels and take no presses. Nothing hidden
// takes a press (ScreenCover): a canvas under a video that covers the picture or under a
// full-screen advertisement is passed over, and a press on the banner or a full-screen
// advertisement is the advertising service's.
//
// The gamepad's d-pad chooses widgets: the first press chooses the top-left one, later presses
// the nearest one in their direction (a slider that is chosen takes left and right as steps of a
// tenth of its range); South presses the chosen button or opens the chosen dropdown, whose list
// then takes up and down to go through its options and South to pick one. Only widgets a press
// at their centre would reach can be chosen, so nothing under a panel is.
//
// The input layer may call the Pointer* methods directly instead (the window, tests).
class UiSystem : public Subsystem {
public:
    static constexpr int kMousePointer = -1;

    UiSystem();
    ~UiSystem() override;
    // The current world's UI system, or null when it has none.
    static UiSystem* Current();

    // Routes this frame's input unless ProcessInput already did, then lays out every canvas
    // that changed.
    void Update(double deltaTime) override;
    void SceneChanged() override;

    // Routes the current input snapshot, once a frame. The host calls it right after input is
    // sampled, so that this frame's components see the widgets' answer; otherwise Update does.
    void ProcessInput();

    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);
    // The system took the press away: a release without a click.
    void PointerCancel(int pointerId);
    bool IsPressed(int pointerId) const { return presses.contains(pointerId); }

    // Keyboard text for the focused input field.
    void TypeText(std::string_view text);
    void Backspace();

    // Lays out the root canvases whose layout changed since their last pass.
    void RebuildLayouts();

    // The topmost raycast-target graphic under a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    // The widget a press at the point would go to, or null.
    Component* HandlerAt(Vector2 screenPoint) const;
    // The widget under the mouse pointer while the pointer is shown and no finger is down.
    Component* Hovered() const { return hovered.Get(); }
    // The widget the gamepad's d-pad has chosen, if any.
    Selectable* Selected() const;
    void Select(Selectable* widget);
    // How the widget looks now: see Selectable.
    SelectionState StateOf(const Selectable& widget) const;

    // Root screen-space canvases of the running scenes, from the bottom one to the top one.
    static std::vector<Canvas*> ScreenCanvases();
    // Root world-space canvases of the running scenes, in creation order.
    static std::vector<Canvas*> WorldCanvases();

    // What it serves: every enabled canvas, graphic, widget and touch field on an active object.
    // Presses find their graphic and widget through these lists, never by a walk of the scene.
    ServedList<Canvas>& Canvases() { return canvases; }
    ServedList<Graphic>& Graphics() { return graphics; }
    ServedList<Selectable>& Selectables() { return selectables; }
    ServedList<Dropdown>& Dropdowns() { return dropdowns; }
    ServedList<TouchField>& TouchFields() { return touchFields; }

private:
    struct Press {
        Ref<Component> target;  // null for a press that only closed a dropdown
        Vector2 pressPosition{0.0f};
        Vector2 last{0.0f};
        bool advert = false;  // on the banner or a full-screen advertisement
    };
    void EndPress(int pointerId, Vector2 screenPoint, bool click);
    // A press on an advertisement let go at `screenPoint`: the service hears of a click on it.
    static void ClickAdvert(Vector2 screenPoint);

    void UpdateHover();
    void Navigate();

    ServedList<Canvas> canvases;
    // Raycasts walk it from const methods; the walk only takes in what was live before.
    mutable ServedList<Graphic> graphics;
    ServedList<Selectable> selectables;
    ServedList<Dropdown> dropdowns;
    ServedList<TouchField> touchFields;
    std::map<int, Press> presses;
    Ref<Component> hovered;
    Ref<Selectable> selected;
    bool inputRouted = false;
};
