#pragma once

#include "platform/input/ScriptAvatar.h"

// The island's player for an input script's bot lines: the body is the PlayerController's,
// the view the PlayerCamera's, whose own angles are turned so that the next look goes on from
// there.
class PlayerScriptAvatar : public ScriptAvatar {
public:
    bool PlaceAt(glm::vec3 position) override;
    bool LookAt(glm::vec3 point) override;
};
