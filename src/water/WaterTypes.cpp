/*
 * Registers the water components by name in a single call, each under a string equal to its class
 * name. Octave is not among them, as it is a plain value read through its FieldCodec and not a
 * component.
 */
#include "water/WaterTypes.h"

#include "platform/scene/Reflector.h"
#include "water/BoatController.h"
#include "water/BoatSwitch.h"
#include "water/BuoyancyObject.h"
#include "water/Pier.h"
#include "water/TurnsWith.h"
#include "water/WaterBoat.h"
#include "water/WaterFloat.h"
#include "water/WaterKiller.h"
#include "water/Waves.h"

void RegisterWaterTypes() {
    RegisterType<Waves>("Waves");
    RegisterType<WaterFloat>("WaterFloat");
    RegisterType<BuoyancyObject>("BuoyancyObject");
    RegisterType<BoatController>("BoatController");
    RegisterType<WaterBoat>("WaterBoat");
    RegisterType<BoatSwitch>("BoatSwitch");
    RegisterType<WaterKiller>("WaterKiller");
    RegisterType<Pier>("Pier");
    RegisterType<TurnsWith>("TurnsWith");
}
