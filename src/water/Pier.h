#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class BoatSwitch;

// A place to board and leave the boat: its trigger volume tells the boat switch the player is
// near and where to land, and its presence ("true" or "false") is kept in the store under
// "Pier" + the object's name. A removed pier hides itself and the boarding button.
class Pier : public Component {
public:
    Ref<BoatSwitch> boat;
    Ref<Transform> pierPos;
    std::string presence = "true";

    static void Reflect(Reflector<Pier>& r);

    void SavePresence();
    void CheckPresence();
    std::string Key() const;

    void OnVolumeEnter(Collider& other) override;
    void OnVolumeExit(Collider& other) override;

protected:
    void OnStart() override;
};
