#pragma once

#include "platform/ui/ScriptAvatar.h"

// The island's player for an input script's bot lines: the body is the PlayerController's,
// the view the PlayerCamera's, whose own angles are turned so that the next look goes on from
// there.
class PlayerScriptAvatar : public ScriptAvatar {
public:
    bool PlaceAt(glm::vec3 position) override;
    bool LookAt(glm::vec3 point) override;
    bool WalkTo(glm::vec3 point, float distance) override;
    void StopWalking() override;
    // Steers a walk: turns the view to the goal and holds the stick forward until the player is
    // there or has made no headway for kStuckSeconds of game time.
    void Update(double deltaTime) override;

    static constexpr float kStuckSeconds = 2.0f;
    static constexpr float kHeadway = 0.25f;  // metres nearer that count as getting on

private:
    void Release(const char* how);

    bool walking = false;
    glm::vec3 goal{0};
    float stopDistance = 0;
    float nearest = 0;       // the closest the walk has come so far
    float sinceHeadway = 0;  // seconds since it last came kHeadway nearer
};
