#include "player/PlayerScriptAvatar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Joystick.h"
#include "player/MoveCamera.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"

namespace {

std::string Where(glm::vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// Turns the look's own angles, so that the next look by finger, mouse or stick goes on from there,
// and the orientation the stick walks by.
void TurnTowards(PlayerCamera& look, glm::vec3 point) {
    const glm::vec3 to = point - look.GetTransform().Position();
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    if (glm::length(to) > 0.0f) {
        look.yRotation = glm::degrees(std::atan2(to.x, to.z));
        look.xRotation = -glm::degrees(std::atan2(to.y, flat));
    }
    look.GetTransform().SetEulerAngles({look.xRotation, look.yRotation, 0});
    if (look.orientation) look.orientation->SetEulerAngles({0, look.yRotation, 0});
}

}  // namespace

bool PlayerScriptAvatar::PlaceAt(glm::vec3 position) {
    auto* player = FindObjectOfType<PlayerController>();
    if (!player) return false;
    player->GetTransform().SetPosition(position);
    if (RigidBody* rb = player->GetComponent<RigidBody>()) {
        rb->SetPosition(position);
        rb->SetVelocity(glm::vec3(0));
    }
    // The camera's holder follows at the end of the frame; it goes along now, so that a turn
    // in the same frame looks from the new place.
    if (auto* follow = FindObjectOfType<MoveCamera>()) follow->ApplyMovement();
    Log::Info("Bot: the player is put at " + Where(position));
    return true;
}

namespace {

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

bool PlayerScriptAvatar::WalkTo(glm::vec3 point, float distance) {
    auto* player = FindObjectOfType<PlayerController>();
    if (!player || !FindObjectOfType<PlayerCamera>()) return false;
    walking = true;
    goal = point;
    stopDistance = distance;
    nearest = FlatDistance(player->GetTransform().Position(), point);
    sinceHeadway = 0;
    Log::Info("Bot: the player walks from " + Where(player->GetTransform().Position()) + " to " +
              Where(point));
    return true;
}

void PlayerScriptAvatar::StopWalking() {
    if (walking) Release("stops walking");
}

void PlayerScriptAvatar::Release(const char* how) {
    walking = false;
    auto* player = FindObjectOfType<PlayerController>();
    if (player && player->joystick) player->joystick->SetScriptedInput(Vector2(0, 0));
    Log::Info(std::string("Bot: the player ") + how + " at " +
              (player ? Where(player->GetTransform().Position()) : std::string("?")));
}

void PlayerScriptAvatar::Update(double deltaTime) {
    if (!walking) return;
    auto* player = FindObjectOfType<PlayerController>();
    auto* look = FindObjectOfType<PlayerCamera>();
    if (!player || !look || !player->joystick) {
        walking = false;  // the scene changed under the walk
        return;
    }
    const float left = FlatDistance(player->GetTransform().Position(), goal);
    if (left <= stopDistance) {
        Release("has walked there, standing");
        return;
    }
    // A dialogue or a pause holds the player; that is no reason to give up.
    if (!player->isStopped && deltaTime > 0) {
        if (left < nearest - kHeadway) {
            nearest = left;
            sinceHeadway = 0;
        } else if ((sinceHeadway += static_cast<float>(deltaTime)) >= kStuckSeconds) {
            Release("is stuck");
            return;
        }
    }
    // Looking at the goal at eye height keeps the view level on the way.
    const glm::vec3 eye = look->GetTransform().Position();
    TurnTowards(*look, {goal.x, eye.y, goal.z});
    player->joystick->SetScriptedInput(Vector2(0, 1));
}

bool PlayerScriptAvatar::LookAt(glm::vec3 point) {
    auto* look = FindObjectOfType<PlayerCamera>();
    if (!look) return false;
    const glm::vec3 eye = look->GetTransform().Position();
    TurnTowards(*look, point);
    Log::Info("Bot: the view turns from " + Where(eye) + " to " + Where(point));
    return true;
}
