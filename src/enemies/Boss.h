#pragma once

#include "enemies/BossBase.h"

// The first boss, cloned in at the end of the mushroom arena. Each chase frame with no move
// running starts one of three: aimed sticks, spinning sticks (an earthquake at low health) or a
// volley of seven lightning strikes round the player. Sparks hurt it; the sabre does not.
class Boss : public BossBase {
public:
    TemplateRef earthquake;
    Ref<Transform> lightningCenter;

    static void Reflect(Reflector<Boss>& r);

    void ChooseMoveset();
    Routine SpawnGroupSticks(bool isNormal, int totalSticks, float cooldown);
    void SpawnStick(bool isNormal);
    Routine SummonLightning();
    Routine InstantiateEarthquake();

protected:
    void OnCreate() override;
    void OnStart() override;
    void StartMove() override { ChooseMoveset(); }
    float LightningHeight() const override { return 0; }
};
