#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class BoatController;
class TrotilSpawner;
class MoveCamera;
class PlayerController;
class Text;

// Swaps the player between walking and sailing when the boarding button is pressed at a pier:
// the controls shown, the motor, the camera's follow moment, the player's body and its parent
// (while sailing the player rides as a child of this object, which moves with the boat).
class BoatSwitch : public Component {
public:
    Ref<PlayerController> player;
    Ref<BoatController> boat;
    Ref<Transform> seatPos;
    Ref<Transform> pierPos;
    Ref<MoveCamera> cam;
    // The dynamite of the beast episode: boarding while the beast chases the player switches it
    // on and sends the beast to the far shore; leaving after that ride stops it and brings the
    // beast's farewell. Any other ride, before the fight or after the beast is gone, is a plain
    // one.
    Ref<TrotilSpawner> trotil;
    Ref<Text> boatText;
    Ref<SceneObject> joystick;
    Ref<SceneObject> jumpButton;
    std::vector<Ref<SceneObject>> boatControls;
    bool pierIsNear = false;
    bool buttonPressed = false;
    // This ride is the beast episode's.
    bool chaseRide = false;

    static void Reflect(Reflector<BoatSwitch>& r);

    // The boarding button: it acts within the next frame if the player is at a pier, and is
    // forgotten after 0.1 s otherwise.
    void PressButton();
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    // The boarding button, the parent of its label; null without a label.
    SceneObject* BoardingButton() const;
    bool Sailing() const;

private:
    void UnpressButton();
    void ChangeBoatState();
    void Board();
    void Leave();
};
