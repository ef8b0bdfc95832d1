#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// The first boss's damage entry. Its fight is not built yet: for now it only lowers its health
// and keeps every hit it took, so the weapons can be played against it.
class Boss : public Component {
public:
    float health = 0;
    std::vector<int> hitsTaken;

    static void Reflect(Reflector<Boss>& r);
    void TakeDamage(int damage);
};
