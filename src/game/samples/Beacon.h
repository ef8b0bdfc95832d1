#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// The sample scene's one behaviour: it turns, and every `interval` seconds it logs a numbered
// flash with a random brightness, from a routine; a named delayed call logs once after
// `greetAfter`.
class Beacon : public Component {
public:
    float interval = 1;
    float turnSpeed = 45;
    float greetAfter = 0.5f;
    int flashes = 0;

    static void Reflect(Reflector<Beacon>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    void Greet();

protected:
    void OnStart() override;

private:
    Routine Flash();
};
