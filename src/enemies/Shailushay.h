#pragma once

#include "enemies/BossBase.h"

class Animator;
class TrotilSpawner;

// The second boss, woken by the final mushroom. Before every move it checks whether to rest:
// every third move, and after every speed-up, it stands still and harmless for 4.5 s. Its moves
// are aimed stick volleys (with lightning below 45 health), a 7 s speed-up and a spell of falling
// dynamite. The sabre and objects carrying MushroomDamage hurt it; sparks do not.
class Shailushay : public BossBase {
public:
    int startDamage = 0;
    float startSpeed = 0;
    int restCount = 0;
    Ref<Animator> animator;
    Ref<TrotilSpawner> easySpawner;
    Ref<TrotilSpawner> hardSpawner;

    static void Reflect(Reflector<Shailushay>& r);

    void ChooseMoveset();
    Routine Rest();
    Routine SpeedUp();
    Routine SummonMushrooms();
    Routine SummonLightning();
    Routine SpawnGroupSticks(bool isNormal, int totalSticks, float cooldown);
    void SpawnStick(bool isNormal);

protected:
    void OnCreate() override;
    void OnStart() override;
    void StartMove() override { StartRoutine(Rest()); }
    float LightningHeight() const override { return 19; }

private:
    void SetSpeed(float speed);
    void StickVolley(int totalSticks, float cooldown);
};
