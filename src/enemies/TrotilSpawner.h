#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// Drops dynamite at random points, at intervals read from a curve over the seconds since it was
// last switched on (its component enabled or its object activated).
class TrotilSpawner : public Component {
public:
    std::vector<Ref<Transform>> spawnPoints;
    std::vector<TemplateRef> trotil;
    Curve decreaseCurve;
    float _time = 0;
    float showTime = 0;
    float spawnTime = 0;

    float StartSpawnTime() const { return decreaseCurve.Evaluate(_time); }

    static void Reflect(Reflector<TrotilSpawner>& r);
    void Tick();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void Spawn();
};
