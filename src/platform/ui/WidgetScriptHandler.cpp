/*
 * Lets an input script work widgets and the avatar by scene path, calling them directly instead of
 * sending pointer events. The widget methods look the widget up on every call and return false
 * when there is none to work. A button, field, slider or dropdown that is found but cannot be used
 * now gives a warning and still returns true. The avatar methods share Target, which yields either
 * a position or the reason for failing.
 */
#include "platform/ui/WidgetScriptHandler.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/ScriptAvatar.h"
#include "platform/ui/Slider.h"

namespace {

template <class W>
W* Find(std::string_view path) {
    if (!World::HasCurrent()) return nullptr;
    SceneObject* o = World::Current().Find(path);
    if (!o) return nullptr;
    W* widget = o->GetComponent<W>();
    // A disabled widget counts as missing, so callers return false for it without a warning.
    return widget && widget->IsActiveAndEnabled() ? widget : nullptr;
}

// The inactive object at `path` under an active parent, when it carries a W.
template <class W>
bool HiddenChild(std::string_view path) {
    // For "Hud/Stick" the parent is "Hud" and the child's name "Stick". A path without a slash
    // names no parent, so the answer is no.
    const size_t slash = path.rfind('/');
    if (!World::HasCurrent() || slash == std::string_view::npos) return false;
    const SceneObject* parent = World::Current().Find(path.substr(0, slash));
    if (!parent) return false;
    for (const Transform* c : parent->GetTransform().Children())
        if (c->GetObject().Name() == path.substr(slash + 1) && c->GetObject().GetComponent<W>())
            return true;
    return false;
}

// Logs and says no when a player could not work the widget now.
bool Workable(const Selectable& widget, std::string_view path) {
    if (!widget.interactable) {
        Log::Warning("Input script: widget '" + std::string(path) +
                     "' is not interactable; nothing happens");
        return false;
    }
    if (ScreenCover::Now().Hides(widget)) {
        Log::Warning("Input script: widget '" + std::string(path) +
                     "' is hidden under a video or an advertisement; nothing happens");
        return false;
    }
    return true;
}

}  // namespace

bool WidgetScriptHandler::Click(std::string_view path) {
    Button* button = Find<Button>(path);
    if (!button) return false;
    if (Workable(*button, path)) button->Press();
    return true;
}

bool WidgetScriptHandler::Type(std::string_view path, std::string_view text) {
    InputField* field = Find<InputField>(path);
    if (!field) return false;
    // The text replaces what the field holds; UiSystem::TypeText appends instead.
    if (Workable(*field, path)) field->SetText(std::string(text));
    return true;
}

bool WidgetScriptHandler::Submit(std::string_view path) {
    InputField* field = Find<InputField>(path);
    if (!field) return false;
    if (Workable(*field, path)) field->Submit();
    return true;
}

bool WidgetScriptHandler::SetSlider(std::string_view path, float value) {
    Slider* slider = Find<Slider>(path);
    if (!slider) return false;
    if (Workable(*slider, path)) slider->SetValue(value);
    return true;
}

bool WidgetScriptHandler::PickDropdown(std::string_view path, int index) {
    Dropdown* dropdown = Find<Dropdown>(path);
    // The index is checked before Workable, so a bad one returns false even for a widget out of
    // use. An empty option list refuses every index.
    if (!dropdown || index < 0 || index >= static_cast<int>(dropdown->options.size())) return false;
    if (!Workable(*dropdown, path)) return true;
    // The list opens and closes within this call, so no open list is left to take the next press
    // or the d-pad.
    dropdown->Show();
    dropdown->Hide();
    dropdown->SetValue(index);
    return true;
}

bool WidgetScriptHandler::SetJoystick(std::string_view path, float x, float y) {
    Joystick* joystick = Find<Joystick>(path);
    // A finger can always lift: letting go of a stick that went away while it was held (a
    // dialogue hides it) leaves nothing to do, since hiding let go of it.
    if (!joystick && x == 0.0f && y == 0.0f && HiddenChild<Joystick>(path)) return true;
    if (!joystick) return false;
    // The stick takes over from a scripted walk. Even an input of (0, 0) ends the walk.
    if (auto* avatar = World::Current().GetSubsystem<ScriptAvatar>()) avatar->StopWalking();
    // Workable is not asked here, so a stick under a video or an advertisement still takes the
    // input.
    joystick->SetScriptedInput(Vector2(x, y));
    return true;
}

namespace {

// The avatar and the position of the active object at `path`, or why there is none.
ScriptMoveResult Target(std::string_view path, ScriptAvatar*& avatar, glm::vec3& position) {
    // Without a world the answer is NoPlayer. With one, a missing object is reported ahead of a
    // missing avatar, and the outputs are complete only on Done.
    if (!World::HasCurrent()) return ScriptMoveResult::NoPlayer;
    World& world = World::Current();
    SceneObject* o = world.Find(path);
    if (!o) return ScriptMoveResult::NoObject;
    avatar = world.GetSubsystem<ScriptAvatar>();
    if (!avatar) return ScriptMoveResult::NoPlayer;
    position = o->GetTransform().Position();
    return ScriptMoveResult::Done;
}

}  // namespace

ScriptMoveResult WidgetScriptHandler::Teleport(std::string_view path, glm::vec3 offset) {
    ScriptAvatar* avatar = nullptr;
    glm::vec3 position{0};
    const ScriptMoveResult found = Target(path, avatar, position);
    if (found != ScriptMoveResult::Done) return found;
    // A walk still under way would carry the avatar off from its new place.
    avatar->StopWalking();
    // The offset is added along the world axes: an object at (10, 0, 5) with offset (0, 0, -2)
    // gives (10, 0, 3), however the object is turned.
    return avatar->PlaceAt(position + offset) ? ScriptMoveResult::Done : ScriptMoveResult::NoPlayer;
}

ScriptMoveResult WidgetScriptHandler::Walk(std::string_view path, float distance) {
    ScriptAvatar* avatar = nullptr;
    glm::vec3 position{0};
    const ScriptMoveResult found = Target(path, avatar, position);
    if (found != ScriptMoveResult::Done) return found;
    // The avatar gets coordinates, not the object, so a target that moves later is not followed.
    // Unlike the other two moves, this one does not call StopWalking first.
    return avatar->WalkTo(position, distance) ? ScriptMoveResult::Done : ScriptMoveResult::NoPlayer;
}

ScriptMoveResult WidgetScriptHandler::Face(std::string_view path) {
    ScriptAvatar* avatar = nullptr;
    glm::vec3 position{0};
    const ScriptMoveResult found = Target(path, avatar, position);
    if (found != ScriptMoveResult::Done) return found;
    avatar->StopWalking();
    return avatar->LookAt(position) ? ScriptMoveResult::Done : ScriptMoveResult::NoPlayer;
}
