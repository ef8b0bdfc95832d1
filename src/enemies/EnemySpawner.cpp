/*
 * Waits for a collider tagged "Player" to enter, draws a spawn point and a template independently,
 * clones the one at the other and destroys its own object. An entry that finds nothing to spawn
 * returns before the shutdown, so a later entry can try again.
 */
#include "enemies/EnemySpawner.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void EnemySpawner::Reflect(Reflector<EnemySpawner>& r) {
    r.Field("spawnPoints", &EnemySpawner::spawnPoints).Field("enemies", &EnemySpawner::enemies);
}

void EnemySpawner::OnVolumeEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    // An empty list spawns nothing and the spawner stays armed.
    if (spawnPoints.empty() || enemies.empty()) return;
    const int point = Random::Range(0, static_cast<int>(spawnPoints.size()));
    const int enemy = Random::Range(0, static_cast<int>(enemies.size()));
    const Ref<Transform>& at = spawnPoints[static_cast<size_t>(point)];
    const TemplateRef& what = enemies[static_cast<size_t>(enemy)];
    // An unset entry counts as a drawn blank: the spawner stays armed and the next entry draws
    // afresh.
    if (!at || !what) return;
    if (SceneObject* spawned = Clone(what, at->Position(), glm::quat(1, 0, 0, 0)))
        Log::Info("EnemySpawner " + GetObject().Name() + " spawned " + spawned->Name());
    SetEnabled(false);
    Destroy(GetObject());
}
