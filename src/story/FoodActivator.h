#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class BurgerBehaviour;

// On the food object: its destruction sets off the burger encounter.
class FoodActivator : public Component {
public:
    Ref<BurgerBehaviour> burger;

    static void Reflect(Reflector<FoodActivator>& r);

protected:
    void OnDestroy() override;
};
