#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class Shailushay;

// On an object whose destruction, for whatever reason, hurts the second boss.
class MushroomDamage : public Component {
public:
    int damage = 0;
    Ref<Shailushay> shailushay;

    static void Reflect(Reflector<MushroomDamage>& r);

protected:
    void OnStart() override;
    void OnDestroy() override;
};
