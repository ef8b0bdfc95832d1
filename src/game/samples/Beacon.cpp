/*
 * Drives a sample component in two ways: Tick turns it every frame, while OnStart begins a routine
 * and a delayed call that write to the log.
 */
#include "game/samples/Beacon.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

void Beacon::Reflect(Reflector<Beacon>& r) {
    r.Field("interval", &Beacon::interval)
        .Field("turnSpeed", &Beacon::turnSpeed)
        .Field("greetAfter", &Beacon::greetAfter)
        .Method("Greet", &Beacon::Greet);
}

void Beacon::OnStart() {
    StartRoutine(Flash());
    // Found by its text name, the same one Reflect gives the method.
    CallLater("Greet", greetAfter);
}

void Beacon::Tick() {
    GetTransform().Rotate({0, turnSpeed * Time::DeltaTime(), 0});
}

void Beacon::Greet() {
    Log::Info(GetObject().Name() + " is lit");
}

Routine Beacon::Flash() {
    for (;;) {
        // Waiting comes first, so flash 1 is logged one interval after the start.
        co_await Wait(interval);
        ++flashes;
        char text[96];
        std::snprintf(text, sizeof text, "%s flash %d brightness %.3f heading %.1f",
                      GetObject().Name().c_str(), flashes, Random::Range(0.5f, 1.0f),
                      GetTransform().EulerAngles().y);
        Log::Info(text);
    }
}
