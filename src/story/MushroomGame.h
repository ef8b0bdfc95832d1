#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

class Animator;
class PlayerController;
class Text;

// The mushroom arena: walking in starts a countdown during which hunters are cloned at random
// spawn points, faster and faster; when it runs out the hunters die, the player is put in place
// and held, the fence closes and the first boss comes in with its health bar.
class MushroomGame : public Component {
public:
    std::vector<TemplateRef> enemies;
    std::vector<Ref<Transform>> spawnPoints;
    Ref<Text> timerText;
    Ref<PlayerController> player;
    Ref<Animator> mushroomAnimator;
    Ref<Animator> fenceAnimator;
    TemplateRef boss;
    Ref<SceneObject> bossHP;
    Ref<Transform> posBeforeBossfight;
    Ref<Transform> bossSpawnPos;
    float gameTime = 0;
    float startGameTime = 0;
    float timeBetweenSpawn = 0;
    float startTimeBetweenSpawn = 0;
    float decreaseTime = 0;
    float minTime = 0;
    bool isReady = false;
    bool alreadyStarted = false;

    static void Reflect(Reflector<MushroomGame>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    Routine StartBossfight();
    void OnVolumeEnter(Collider& other) override;

private:
    void StartGame();
    void SpawnEnemy();
};
