/*
 * Switches the player between walking and sailing, with the player component's enabled flag as the
 * only record of which one is on. PressButton merely raises buttonPressed; Tick uses it up once
 * pierIsNear is also set, and ChangeBoatState then picks Board or Leave. Pier writes pierIsNear
 * and pierPos from its volume callbacks, so a landing point is in place before a press can act
 * there. Board and Leave undo each other's changes, and a change made to one usually needs its
 * counterpart in the other.
 */
#include "water/BoatSwitch.h"

#include <string>

#include "enemies/TrotilSpawner.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "player/MoveCamera.h"
#include "player/PlayerController.h"
#include "story/BeastBehaviour.h"
#include "water/BoatController.h"
#include "water/Pier.h"

void BoatSwitch::Reflect(Reflector<BoatSwitch>& r) {
    r.Field("player", &BoatSwitch::player)
        .Field("boat", &BoatSwitch::boat)
        .Field("seatPos", &BoatSwitch::seatPos)
        .Field("pierPos", &BoatSwitch::pierPos)
        .Field("cam", &BoatSwitch::cam)
        .Field("trotil", &BoatSwitch::trotil)
        .Field("boatText", &BoatSwitch::boatText)
        .Field("joystick", &BoatSwitch::joystick)
        .Field("jumpButton", &BoatSwitch::jumpButton)
        .Field("boatControls", &BoatSwitch::boatControls)
        .Method("PressButton", &BoatSwitch::PressButton)
        .Method("UnpressButton", &BoatSwitch::UnpressButton);
}

void BoatSwitch::PressButton() {
    buttonPressed = true;
    CallLater("UnpressButton", 0.1f);
}

void BoatSwitch::UnpressButton() {
    buttonPressed = false;
}

void BoatSwitch::Tick() {
    if (!pierIsNear || !buttonPressed) return;
    // Cleared before the switch, so that one press acts once; left set, it would make the next
    // Tick within the 0.1 s switch straight back.
    buttonPressed = false;
    ChangeBoatState();
}

SceneObject* BoatSwitch::BoardingButton() const {
    return boatText ? boatText->GetObject().Parent() : nullptr;
}

// Follows the flag that Board clears and Leave sets; without a player it is false.
bool BoatSwitch::Sailing() const {
    return player && !player->IsEnabled();
}

void BoatSwitch::ChangeBoatState() {
    if (!player) return;
    if (player->IsEnabled())
        Board();
    else
        Leave();
}

void BoatSwitch::Board() {
    SceneObject& body = player->GetObject();
    body.SetActive(false);
    if (joystick) joystick->SetActive(false);
    if (jumpButton) jumpButton->SetActive(false);
    for (const Ref<SceneObject>& control : boatControls)
        if (control) control->SetActive(true);
    if (boat) boat->SetEnabled(true);
    player->SetEnabled(false);
    if (boatText) boatText->SetText("покинуть лодку");
    if (seatPos) body.GetTransform().SetPosition(seatPos->Position());
    body.GetTransform().SetParent(&GetTransform());
    if (cam) cam->currentMode = MoveCamera::UpdateMode::PhysicsStep;
    // Kinematic during the ride, so that forces do not move the body off its seat; Leave gives it
    // back to the physics.
    if (RigidBody* rb = body.GetComponent<RigidBody>()) rb->SetKinematic(true);
    BeastBehaviour* beast = trotil ? FindObjectOfType<BeastBehaviour>() : nullptr;
    // Kept for Leave, which needs to know how the ride began, not whether the beast still chases.
    // Without trotil no beast is looked up, so the ride is a plain one.
    chaseRide = beast && beast->Chasing();
    if (chaseRide) {
        trotil->SetEnabled(true);
        if (beast->trotilSpawner) beast->trotilSpawner->SetActive(false);
        beast->OnBoatEntered();
    }
    body.SetActive(true);
    Log::Info("BoatSwitch: the player boards the boat");
}

void BoatSwitch::Leave() {
    SceneObject& body = player->GetObject();
    if (RigidBody* rb = body.GetComponent<RigidBody>()) rb->SetKinematic(false);
    if (boat) boat->SetEnabled(false);
    player->SetEnabled(true);
    if (joystick) joystick->SetActive(true);
    if (jumpButton) jumpButton->SetActive(true);
    for (const Ref<SceneObject>& control : boatControls)
        if (control) control->SetActive(false);
    if (boatText) boatText->SetText("сесть в лодку");
    // The pier the player entered last. Without a landing point the body is let go where it sits.
    if (pierPos) body.GetTransform().SetPosition(pierPos->Position());
    if (trotil) trotil->SetEnabled(false);
    BeastBehaviour* beast = chaseRide ? FindObjectOfType<BeastBehaviour>() : nullptr;
    chaseRide = false;
    if (beast) {
        beast->OnEnterArea();
        if (beast->pier2) {
            // SavePresence stores the field as it stands and then applies it, so the value has to
            // be set first; "false" hides the pier and its boarding button.
            beast->pier2->presence = "false";
            beast->pier2->SavePresence();
        }
    }
    body.GetTransform().SetParent(nullptr);
    if (cam) cam->currentMode = MoveCamera::UpdateMode::AfterFrame;
    std::string where = "no landing point";
    if (pierPos) {
        // The log names the landing point's parent, or the point itself when it has none.
        SceneObject* pier = pierPos->GetObject().Parent();
        where = "'" + (pier ? pier->Name() : pierPos->GetObject().Name()) + "'";
    }
    Log::Info("BoatSwitch: the player leaves the boat at " + where);
}
