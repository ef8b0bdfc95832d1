#include "player/PlayerScriptAvatar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "player/MoveCamera.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"

namespace {

std::string Where(glm::vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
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

bool PlayerScriptAvatar::LookAt(glm::vec3 point) {
    auto* look = FindObjectOfType<PlayerCamera>();
    if (!look) return false;
    const glm::vec3 eye = look->GetTransform().Position();
    const glm::vec3 to = point - eye;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    if (glm::length(to) > 0.0f) {
        look->yRotation = glm::degrees(std::atan2(to.x, to.z));
        look->xRotation = -glm::degrees(std::atan2(to.y, flat));
    }
    look->GetTransform().SetEulerAngles({look->xRotation, look->yRotation, 0});
    if (look->orientation) look->orientation->SetEulerAngles({0, look->yRotation, 0});
    Log::Info("Bot: the view turns from " + Where(eye) + " to " + Where(point));
    return true;
}
