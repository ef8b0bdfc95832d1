/*
 * Counts spawnTime down and clones a random stick at a random point when it runs out. The next
 * interval is read from decreaseCurve at _time, the seconds since enabling, so the pace follows
 * the curve while the spawner stays on.
 */
#include "enemies/TrotilSpawner.h"

#include "enemies/CombatLog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/CurveCodec.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

void TrotilSpawner::Reflect(Reflector<TrotilSpawner>& r) {
    r.Field("spawnPoints", &TrotilSpawner::spawnPoints)
        .Field("trotil", &TrotilSpawner::trotil)
        .Field("decreaseCurve", &TrotilSpawner::decreaseCurve);
}

void TrotilSpawner::OnEnable() {
    // Zeroed first, because StartSpawnTime reads the curve at _time.
    _time = 0;
    spawnTime = StartSpawnTime();
}

void TrotilSpawner::OnStart() {
    spawnTime = StartSpawnTime();
}

void TrotilSpawner::Tick() {
    const float dt = Time::DeltaTime();
    showTime = StartSpawnTime();
    spawnTime -= dt;
    _time += dt;
    if (spawnTime <= 0) Spawn();
}

void TrotilSpawner::Spawn() {
    // Empty lists stop here and the countdown stays spent, so the next frame tries again.
    if (spawnPoints.empty() || trotil.empty()) return;
    const int point = Random::Range(0, static_cast<int>(spawnPoints.size()));
    const int stick = Random::Range(0, static_cast<int>(trotil.size()));
    const Ref<Transform>& at = spawnPoints[static_cast<size_t>(point)];
    const TemplateRef& what = trotil[static_cast<size_t>(stick)];
    // An unset pick leaves the countdown spent, so the next frame draws again.
    if (!at || !what) return;
    Clone(what, at->Position(), at->Rotation());
    // If the curve reads 1.5 at _time 4, the next drop comes about 1.5 s later.
    spawnTime = StartSpawnTime();
    Log::Info("TrotilSpawner " + GetObject().Name() + " dropped a stick at " +
              at->GetObject().Name() + ", next in " + CombatNumber(spawnTime));
}
