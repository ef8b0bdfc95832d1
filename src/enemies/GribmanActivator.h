#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// Makes a walking enemy a charger: an appearance sound at once, then every 8.5 s a charge at speed
// 10 with its sound. Its own object's other components choose where it walks.
class GribmanActivator : public Component {
public:
    static constexpr float kChargeInterval = 8.5f;
    static constexpr float kChargeSpeed = 10;

    TemplateRef gribmanSound;
    TemplateRef attackSound;

    static void Reflect(Reflector<GribmanActivator>& r);
    void AttackPlayer();

protected:
    void OnStart() override;
};
