#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// The second boss's damage entry. Its fight is not built yet: for now it only lowers its health
// and keeps every hit it took, so the sabre can be played against it.
class Shailushay : public Component {
public:
    float health = 0;
    std::vector<int> hitsTaken;

    static void Reflect(Reflector<Shailushay>& r);
    void TakeDamage(int damage);
};
