#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Reflector.h"

// A scene's physics settings: put one in a scene to give it its own gravity. A scene without one
// starts with PhysicsWorld::kDefaultGravity (0, −9.81, 0).
class PhysicsSettings : public Component {
public:
    glm::vec3 Gravity() const { return gravity; }
    void SetGravity(glm::vec3 g);

    static void Reflect(Reflector<PhysicsSettings>& r);

protected:
    void OnEnable() override;

private:
    glm::vec3 gravity{0, -9.81f, 0};
};
