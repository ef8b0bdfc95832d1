#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// A volume that puts one random enemy at one random point when the player first walks in, and
// then removes itself.
class EnemySpawner : public Component {
public:
    std::vector<Ref<Transform>> spawnPoints;
    std::vector<TemplateRef> enemies;

    static void Reflect(Reflector<EnemySpawner>& r);
    void OnVolumeEnter(Collider& other) override;
};
