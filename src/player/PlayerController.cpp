/*
 * Turns the stick and the jump controls into forces on the player's body. Each Tick probes for
 * ground, handles the landing sound and input, caps the flat speed and sets the drag; PhysicsTick
 * pushes the body with the stick reading the last Tick stored. LoadPosition and SavePosition carry
 * the place and the sabre through Prefs. SetupDialogue sets isStopped, and while it is set neither
 * tick does its work.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Joystick.h"
#include "player/PlayerMotion.h"
#include "save/SavedKeys.h"

void PlayerController::Reflect(Reflector<PlayerController>& r) {
    r.Field("deviceType", &PlayerController::deviceType)
        .Field("moveSpeed", &PlayerController::moveSpeed)
        .Field("orientation", &PlayerController::orientation)
        .Field("joystick", &PlayerController::joystick)
        .Field("jumpButton", &PlayerController::jumpButton)
        .Field("pauseButton", &PlayerController::pauseButton)
        .Field("sableButton", &PlayerController::sableButton)
        .Field("groundDrag", &PlayerController::groundDrag)
        .Field("groundedValue", &PlayerController::groundedValue)
        .Field("jumpForce", &PlayerController::jumpForce)
        .Field("jumpCooldown", &PlayerController::jumpCooldown)
        .Field("airMultiplier", &PlayerController::airMultiplier)
        .Field("sable", &PlayerController::sable)
        .Field("playerHeight", &PlayerController::playerHeight)
        .Field("whatIsGround", &PlayerController::whatIsGround)
        .Field("jumpSound", &PlayerController::jumpSound)
        .Field("landSound", &PlayerController::landSound)
        .Method("LoadPosition", &PlayerController::LoadPosition)
        .Method("SavePosition", &PlayerController::SavePosition)
        .Method("ResetJump", &PlayerController::ResetJump)
        .Method("PressJumpButton", &PlayerController::PressJumpButton)
        .Method("SetupDialogue", &PlayerController::SetupDialogue);
}

void PlayerController::OnStart() {
    rb = GetComponent<RigidBody>();
    // Otherwise collisions could tip the body over, and Jump pushes along the object's own up.
    if (rb) rb->SetFreezeRotation(true);
    readyToJump = true;
    LoadPosition();
    if (joystick) joystick->GetObject().SetActive(true);
    if (jumpButton) jumpButton->SetActive(true);
    if (pauseButton) pauseButton->SetActive(true);
}

void PlayerController::LoadPosition() {
    PrefsStore& store = Prefs();
    x = store.GetFloat(SavedKeys::kX, 94);
    y = store.GetFloat(SavedKeys::kY, 22);
    z = store.GetFloat(SavedKeys::kZ, 47);
    hasSable = store.GetString(SavedKeys::kSable, "false");
    // Ownership is stored as text, and just the exact word "true" counts; with nothing stored the
    // default "false" hides the sabre and its button.
    const bool owned = hasSable == "true";
    if (sable) sable->SetActive(owned);
    if (sableButton) sableButton->SetActive(owned);
    GetTransform().SetPosition({x, y, z});
    char where[96];
    std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", x, y, z);
    Log::Info(std::string("PlayerController: the player starts at ") + where +
              (owned ? " with the sabre" : " without the sabre"));
}

void PlayerController::SavePosition() {
    const glm::vec3 p = GetTransform().Position();
    x = p.x;
    y = p.y;
    z = p.z;
    PrefsStore& store = Prefs();
    store.SetFloat(SavedKeys::kX, x);
    store.SetFloat(SavedKeys::kY, y);
    store.SetFloat(SavedKeys::kZ, z);
    // The hasSable field is what gets stored, not whether the sable object is active, so the field
    // must be "true" before this runs for the sabre to be there on the next load.
    store.SetString(SavedKeys::kSable, hasSable);
}

void PlayerController::Tick() {
    if (isStopped) return;
    // The ray reaches half of groundedValue plus a margin of 0.01, so a value of 2 gives 1.01. The
    // landing, jump and drag steps below use the result, so it is refreshed first.
    grounded = Physics::Raycast(GetTransform().Position(), {0, -1, 0}, groundedValue * 0.5f + 0.01f,
                                whatIsGround);
    HearLanding();
    MyInput();
    SpeedControl();
    // Drag in the air would slow the fall as well as the flat movement.
    if (rb) rb->SetDrag(grounded ? groundDrag : 0);
}

void PlayerController::PhysicsTick() {
    if (!isStopped) MovePlayer();
}

void PlayerController::SpeedControl() {
    if (rb) rb->SetVelocity(CapFlatSpeed(rb->Velocity(), moveSpeed));
}

void PlayerController::MovePlayer() {
    if (!orientation) return;
    moveDirection = orientation->Forward() * verticalInput + orientation->Right() * horizontalInput;
    if (rb)
        rb->AddForce(DriveForce(orientation->Forward(), orientation->Right(), verticalInput,
                                horizontalInput, moveSpeed, grounded, airMultiplier),
                     ForceMode::Force);
}

void PlayerController::MyInput() {
    if (joystick) {
        horizontalInput = joystick->Horizontal();
        verticalInput = joystick->Vertical();
    }
    if (!jumpButtonDown && !Input::GetKey(jumpKey)) return;
    // A button press is used up even when the jump is refused below, so a press in mid-air does
    // not turn into a jump on landing.
    jumpButtonDown = false;
    if (!readyToJump || !grounded) return;
    readyToJump = false;
    Jump();
    // The string matches the method name listed in Reflect; keep the two the same. Until ResetJump
    // runs, readyToJump stays false and further jumps are refused.
    CallLater("ResetJump", jumpCooldown);
}

void PlayerController::HearLanding() {
    // The fall speed is gathered while airborne, because on the landing frame contact may already
    // have stopped the body. A lowest speed of -5 passes the test against -3 and is heard; -2 is
    // silent.
    if (rb && !grounded) fastestFall = std::min(fastestFall, rb->Velocity().y);
    if (grounded && !wasGrounded && fastestFall < -kLandingSpeed && landSound)
        Clone(landSound, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    if (grounded) fastestFall = 0;
    wasGrounded = grounded;
}

void PlayerController::Jump() {
    if (jumpSound) Clone(jumpSound, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    if (!rb) return;
    const glm::vec3 v = rb->Velocity();
    // Clearing the vertical speed first makes the impulse give the same lift whether the body was
    // sinking or rising.
    rb->SetVelocity({v.x, 0, v.z});
    rb->AddForce(GetTransform().Up() * jumpForce, ForceMode::Impulse);
}

void PlayerController::ResetJump() {
    readyToJump = true;
}

void PlayerController::PressJumpButton() {
    jumpButtonDown = true;
}

void PlayerController::SetupDialogue(bool mode) {
    isStopped = mode;
    Cursor::SetVisible(mode);
    // The player stands still while a dialogue runs, and its panel lies where the stick and the
    // jump button stand: they go away with nothing to do rather than look pressable under it.
    // Only what the dialogue hid comes back (the boat's own buttons may stand in for them).
    SceneObject* stick = joystick ? &joystick->GetObject() : nullptr;
    SceneObject* jump = jumpButton.Get();
    if (mode) {
        // A dialogue started over another keeps what the first one hid.
        stickHiddenForDialogue = stickHiddenForDialogue || (stick && stick->ActiveSelf());
        jumpHiddenForDialogue = jumpHiddenForDialogue || (jump && jump->ActiveSelf());
    }
    if (stick && stickHiddenForDialogue) stick->SetActive(!mode);
    if (jump && jumpHiddenForDialogue) jump->SetActive(!mode);
    // Dialogues are not counted: after two calls with true, one call with false brings the
    // controls back. Clearing both flags lets the next dialogue judge afresh what it hides.
    if (!mode) stickHiddenForDialogue = jumpHiddenForDialogue = false;
}
