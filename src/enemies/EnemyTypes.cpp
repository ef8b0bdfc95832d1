/*
 * Registers the enemy component types with the reflection system, pairing each class with a string
 * equal to its class name. It is one flat run of calls, with no result and no state of its own.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/BasicEnemy.h"
#include "enemies/Boss.h"
#include "enemies/BossMovesets.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAnimation.h"
#include "enemies/EnemySpawner.h"
#include "enemies/GribmanActivator.h"
#include "enemies/MushroomDamage.h"
#include "enemies/MushroomHunter.h"
#include "enemies/Shailushay.h"
#include "enemies/SmallChanceSpawner.h"
#include "enemies/TrollBullet.h"
#include "enemies/TrollThrower.h"
#include "enemies/Trotil.h"
#include "enemies/TrotilSpawner.h"
#include "platform/scene/Reflector.h"

void RegisterEnemyTypes() {
    // The type argument and the string must be kept in step by hand, since nothing here derives
    // one from the other. Shailushay is listed, but its base BossBase is not.
    RegisterType<Enemy>("Enemy");
    RegisterType<BasicEnemy>("BasicEnemy");
    RegisterType<EnemySpawner>("EnemySpawner");
    RegisterType<SmallChanceSpawner>("SmallChanceSpawner");
    RegisterType<MushroomHunter>("MushroomHunter");
    RegisterType<GribmanActivator>("GribmanActivator");
    RegisterType<TrollThrower>("TrollThrower");
    RegisterType<TrollBullet>("TrollBullet");
    RegisterType<Trotil>("Trotil");
    RegisterType<TrotilSpawner>("TrotilSpawner");
    RegisterType<Boss>("Boss");
    RegisterType<Shailushay>("Shailushay");
    RegisterType<BossMovesets>("BossMovesets");
    RegisterType<MushroomDamage>("MushroomDamage");
    RegisterType<EnemyAnimation>("EnemyAnimation");
}
