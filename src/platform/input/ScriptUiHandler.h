#pragma once

#include <string_view>

#include <glm/vec3.hpp>

// How a teleport or face event went.
enum class ScriptMoveResult {
    Done,
    NoObject,  // the path names no active object
    NoPlayer,  // the scene has no player to move or turn
};

// Where a script player sends the events that act on on-screen widgets, named by object path
// ("Canvas/Menu/NewGame"), and the bot's moves of the player to and towards scene objects. Each
// widget call returns false when the path names no widget of the kind (no active object there, or
// one without such a widget), which fails the script.
class ScriptUiHandler {
public:
    virtual ~ScriptUiHandler() = default;

    // Presses the button as a click would: its click listeners run.
    virtual bool Click(std::string_view path) = 0;
    // Replaces the input field's text, as if the player cleared it and typed `text`.
    virtual bool Type(std::string_view path, std::string_view text) = 0;
    // Ends the edit of the input field, as the Return key would.
    virtual bool Submit(std::string_view path) = 0;
    // Sets the slider's value as a drag would, with its change listeners.
    virtual bool SetSlider(std::string_view path, float value) = 0;
    // Chooses option `index` of the dropdown; false also when it has no such option.
    virtual bool PickDropdown(std::string_view path, int index) = 0;
    // Holds the on-screen joystick at (x, y), each in -1..1, until the next call.
    virtual bool SetJoystick(std::string_view path, float x, float y) = 0;
    // Puts the player's body, at rest, at the object's position moved by `offset`.
    virtual ScriptMoveResult Teleport(std::string_view path, glm::vec3 offset) = 0;
    // Turns the player's view to look straight at the object's position.
    virtual ScriptMoveResult Face(std::string_view path) = 0;
    // Walks the player towards the object, steering on the way, until the player stands within
    // `distance` of it (on the ground plane), gets stuck, or another move or joystick line comes.
    virtual ScriptMoveResult Walk(std::string_view path, float distance) = 0;
};
