#pragma once

#include <string>
#include <vector>

#include "platform/scene/Reflector.h"
#include "platform/scene/SceneEvent.h"

// A component whose methods scene-wired events call; it writes down each call.
class Listener : public Component {
public:
    static void Reflect(Reflector<Listener>& r) {
        r.Method("Hit", &Listener::Hit)
            .Method("TakeFloat", &Listener::TakeFloat)
            .Method("TakeInt", &Listener::TakeInt)
            .Method("TakeText", &Listener::TakeText);
    }

    void Hit() { calls.push_back("Hit"); }
    void TakeFloat(float v) { calls.push_back("TakeFloat " + std::to_string(v)); }
    void TakeInt(int v) { calls.push_back("TakeInt " + std::to_string(v)); }
    // By value on purpose: methods called by name may take their argument so.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void TakeText(std::string v) { calls.push_back("TakeText " + v); }

    std::vector<std::string> calls;
};

// Registered by name before any test runs, so that scene files can place it.
inline const bool kListenerRegistered = (RegisterType<Listener>("Listener"), true);

inline SceneEvent::Wired WiredCall(Listener& target, const char* method) {
    return SceneEvent::Wired{&target, target.Type().FindMethod(method), nullptr, {}};
}
