#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/SceneEvent.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

class Text;

// A choice among options. Clicking it opens the list of options (raising onOpened) below it,
// or above it when there is no room below; while it is open the next press picks the option
// under it, or closes the list when it lands elsewhere, and reaches nothing else. A change of
// the chosen index raises onValueChanged with it - a change made by code too, unless made
// without notifying; choosing the option already chosen raises nothing. The caption label
// shows the chosen option.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    float itemHeight = 0.0f;  // of one option in the open list; 0 for the dropdown's own height
    ValueEvent<int> onValueChanged;
    SceneEvent onOpened;

    static void Reflect(Reflector<Dropdown>& r);

    int Value() const { return value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    void Show();
    void Hide();
    bool IsOpen() const { return open; }

    // The option the gamepad stands on in the open list: the chosen one when the list opens.
    int HighlightedItem() const { return highlighted; }
    // Moves that mark by `step` options down (up when negative), stopping at either end.
    void MoveHighlight(int step);
    // Closes the list and chooses the option the mark stands on.
    void PickHighlighted();

    void ClearOptions();
    void AddOptions(const std::vector<std::string>& more);
    // Shows the chosen option in the caption again (after the options changed).
    void RefreshShownValue();

    // Where option `index` is in the open list, in canvas units.
    Rect ItemRect(int index) const;
    // The option under a screen point in the open list, or -1.
    int ItemAt(Vector2 screenPoint) const;
    // A press while the list is open: picks the option under it, then closes the list.
    void PressWhileOpen(Vector2 screenPoint);

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    bool ListBelow() const;

    int value = 0;
    int highlighted = 0;
    bool open = false;
};
