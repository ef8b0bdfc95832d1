#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/ReflectorFwd.h"

class Text;
class TrotilSpawner;

// The player's picking tool and mushroom count, on the player's object beside PlayerController.
class MushroomCollector : public Component {
public:
    Ref<Text> mushroomText;
    LayerMask itemMask;
    int mushrooms = 0;
    float pickupRange = 0;
    // Handed to the second boss when it wakes; nothing here uses them.
    Ref<SceneObject> bossSlider;
    Ref<TrotilSpawner> easySpawner;
    Ref<TrotilSpawner> hardSpawner;

    static void Reflect(Reflector<MushroomCollector>& r);
    void SaveMushrooms();
    void LoadMushrooms();
    // What a pick does with the object its ray hit: count a mushroom, take a flower, or end the
    // game.
    void TakeHit(SceneObject& hit);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();

protected:
    void OnStart() override;

private:
    void ShowCount();
};
