#include "player/PlayerController.h"

#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Joystick.h"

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
        .Method("LoadPosition", &PlayerController::LoadPosition)
        .Method("SavePosition", &PlayerController::SavePosition)
        .Method("ResetJump", &PlayerController::ResetJump)
        .Method("PressJumpButton", &PlayerController::PressJumpButton)
        .Method("SetupDialogue", &PlayerController::SetupDialogue);
}

void PlayerController::OnStart() {
    readyToJump = true;
    LoadPosition();
    if (joystick) joystick->GetObject().SetActive(true);
    if (jumpButton) jumpButton->SetActive(true);
    if (pauseButton) pauseButton->SetActive(true);
}

void PlayerController::LoadPosition() {
    PrefsStore& store = Prefs();
    x = store.GetFloat("x", 94);
    y = store.GetFloat("y", 22);
    z = store.GetFloat("z", 47);
    hasSable = store.GetString("Sable", "false");
    const bool owned = hasSable == "true";
    if (sable) sable->SetActive(owned);
    if (sableButton) sableButton->SetActive(owned);
    GetTransform().SetPosition({x, y, z});
}

void PlayerController::SavePosition() {
    const glm::vec3 p = GetTransform().Position();
    x = p.x;
    y = p.y;
    z = p.z;
    PrefsStore& store = Prefs();
    store.SetFloat("x", x);
    store.SetFloat("y", y);
    store.SetFloat("z", z);
    store.SetString("Sable", hasSable);
}

void PlayerController::Tick() {
    if (isStopped) return;
    MyInput();
}

void PlayerController::MyInput() {
    if (joystick) {
        horizontalInput = joystick->Horizontal();
        verticalInput = joystick->Vertical();
    }
    if (!jumpButtonDown && !Input::GetKey(jumpKey)) return;
    jumpButtonDown = false;
    if (!readyToJump || !grounded) return;
    readyToJump = false;
    Jump();
    CallLater("ResetJump", jumpCooldown);
}

void PlayerController::Jump() {
    ++jumps;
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
}
