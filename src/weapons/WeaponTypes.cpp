/*
 * Registers the weapon components with the scene's type registry, each under a fixed text name.
 */
#include "weapons/WeaponTypes.h"

#include "platform/scene/Reflector.h"
#include "weapons/DamageDealer.h"
#include "weapons/ProjectileAddon.h"
#include "weapons/Sable.h"
#include "weapons/SablePickup.h"
#include "weapons/SparksBullet.h"
#include "weapons/SparksPickup.h"
#include "weapons/WeaponController.h"

void RegisterWeaponTypes() {
    // The name is a string of its own, so renaming the class does not change it; anything that
    // looks the type up by name depends on it.
    RegisterType<Sable>("Sable");
    RegisterType<SablePickup>("SablePickup");
    RegisterType<WeaponController>("WeaponController");
    RegisterType<SparksBullet>("SparksBullet");
    RegisterType<SparksPickup>("SparksPickup");
    RegisterType<DamageDealer>("DamageDealer");
    RegisterType<ProjectileAddon>("ProjectileAddon");
}
