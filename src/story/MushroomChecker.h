#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/ReflectorFwd.h"

class Animator;
class MushroomCollector;

// A mushroom gate: opens for a player who brings enough mushrooms and carries the sabre, closes
// for good behind them, and saves progress the first time the player comes near.
class MushroomChecker : public Component {
public:
    Ref<SceneObject> sable;
    Ref<Transform> openingPoint;
    Ref<Transform> closingPoint;
    Ref<Animator> gateAnimator;
    LayerMask whatIsPlayer;
    float sightRange = 0;
    int mushroomsRequired = 0;
    Ref<MushroomCollector> collector;
    bool playerNearGate = false;
    bool playerPastGate = false;
    bool alreadySaved = false;
    // The gate's open and closed states as set on its animation controller ("hasMushrooms",
    // "pastGate").
    bool hasMushrooms = false;
    bool pastGate = false;

    static void Reflect(Reflector<MushroomChecker>& r);
    void CheckForMushrooms();
    void CloseGate();
    // The frame's gate logic, given the results of the two tests.
    void Handle(bool near, bool past);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();

protected:
    void OnStart() override;
};
