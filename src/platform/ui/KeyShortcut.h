#pragma once

#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

template <class T>
class Reflector;

template <>
struct EnumNames<Key> {
    static constexpr const auto& names = kKeyNames;
};

// Presses the button on its own object when `key` goes down, so an on-screen button also
// answers a key or a gamepad button (which stands for a key). A mouse button counts only while
// the pointer is captured for looking around: otherwise it is pointing at widgets, and a click
// on this very button must not press it twice.
class KeyShortcut : public Component {
public:
    Key key = Key::Mouse0;

    static void Reflect(Reflector<KeyShortcut>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
};
