#pragma once

#include "platform/core/Ref.h"
#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// Throws copies of an object along a ray-aimed arc at a fixed pace, by itself, until its throws
// run out.
class ThrowingTutorial : public Component {
public:
    Ref<Transform> attackPoint;
    TemplateRef objectToThrow;
    int totalThrows = 0;
    float throwCooldown = 0;
    Key throwKey = Key::Mouse0;  // the thrower does not wait for a key
    float throwForce = 0;
    float throwUpwardForce = 0;
    bool readyToThrow = false;

    static void Reflect(Reflector<ThrowingTutorial>& r);
    void Tick();
    void Throw();
    void ResetThrow();

protected:
    void OnStart() override;
};
