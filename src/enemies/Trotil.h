#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// A dynamite stick: pushed out when it appears; when its fuse ends (the template calls
// OnExploded) it leaves an explosion and removes its whole template instance, its parent.
class Trotil : public Component {
public:
    static constexpr float kForwardPush = 8;

    TemplateRef explosion;
    glm::vec3 startPush{0};

    static void Reflect(Reflector<Trotil>& r);
    void OnExploded();

protected:
    void OnStart() override;
};
