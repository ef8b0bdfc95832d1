#pragma once

#include "platform/input/ScriptUiHandler.h"

// Carries out the widget events of an input script on the current world's widgets, found by
// object path: the object must be active and its widget enabled, else the event fails. A
// widget that is not interactable is found but not worked, as a player could not work it
// either; that is logged as a warning. Teleports and turns go to the world's ScriptAvatar.
class WidgetScriptHandler : public ScriptUiHandler {
public:
    bool Click(std::string_view path) override;
    bool Type(std::string_view path, std::string_view text) override;
    bool Submit(std::string_view path) override;
    bool SetSlider(std::string_view path, float value) override;
    // Opens the dropdown (raising its opened event), picks the option and closes it again.
    bool PickDropdown(std::string_view path, int index) override;
    bool SetJoystick(std::string_view path, float x, float y) override;
    ScriptMoveResult Teleport(std::string_view path, glm::vec3 offset) override;
    ScriptMoveResult Face(std::string_view path) override;
    ScriptMoveResult Walk(std::string_view path, float distance) override;
};
