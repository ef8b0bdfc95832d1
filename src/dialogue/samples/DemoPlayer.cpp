/*
 * Drives a first-person character from input polled on every tick. The Interactable flag picks
 * between walking with a hidden pointer and standing still with a free one; canMove then gates
 * steering, jumping and looking, while gravity keeps working. Walk turns the axes into a velocity
 * held in moveDirection, whose vertical part carries over between ticks, and Look keeps the pitch
 * in rotationX for the camera while the yaw goes to the body. The language display and keys work
 * in both modes, provided a localization manager is set.
 */
#include "dialogue/samples/DemoPlayer.h"

#include "dialogue/graph/LocalizationManager.h"
#include "dialogue/loading/DialogueFieldCodecs.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternions.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Text.h"

void DemoPlayer::OnStart() {
    characterController = GetComponent<CharacterController>();
    if (localizationManager) localizationManager->LoadStoredChoice();
}

void DemoPlayer::Tick() {
    if (Interactable) {
        Cursor::SetVisible(false);
        Walk();
        if (canMove) Look();
    } else {
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
    }
    if (!localizationManager) return;
    if (Lanuage)
        Lanuage->SetText("Language: " + LocalizationSlotName(localizationManager->SelectedLang()));
    // Stored, so the next run speaks the same language.
    if (Input::GetKeyDown(Key::U)) localizationManager->SaveLocalization(SystemLanguage::English);
    if (Input::GetKeyDown(Key::P)) localizationManager->SaveLocalization(SystemLanguage::Polish);
}

void DemoPlayer::Walk() {
    if (!characterController) return;
    const Transform& t = GetTransform();
    const Vector3 forward = t.Forward();
    const Vector3 right = t.Right();
    const float speed = Input::GetKey(Key::LeftShift) ? runSpeed : walkSpeed;
    const float v = canMove ? speed * Input::GetAxis("Vertical") : 0.0f;
    const float h = canMove ? speed * Input::GetAxis("Horizontal") : 0.0f;
    // The vertical speed is set aside before the horizontal velocity overwrites the whole vector;
    // otherwise a jump or fall would lose its speed on the next tick.
    float y = moveDirection.y;
    moveDirection = forward * v + right * h;
    if (Input::GetButton("Jump") && canMove && characterController->IsGrounded()) y = jumpPower;
    moveDirection.y = y;
    // Gravity is an acceleration, so the frame time enters here and again in Move: at 10 and a
    // 0.02 s frame the speed drops by 0.2 and the step by 0.004.
    if (!characterController->IsGrounded()) moveDirection.y -= gravity * Time::DeltaTime();
    characterController->Move(moveDirection * Time::DeltaTime());
}

void DemoPlayer::Look() {
    // The summed angle is clamped, not the single mouse step: at 44 degrees, speed 2 and limit 45,
    // a mouse move of -1 asks for 46 and gets 45.
    rotationX = Clamp(rotationX - Input::GetAxis("Mouse Y") * lookSpeed, -lookXLimit, lookXLimit);
    if (playerCamera)
        playerCamera->GetTransform().SetLocalRotation(
            EulerToQuaternion(Vector3(rotationX, 0.0f, 0.0f)));
    Transform& t = GetTransform();
    // Multiplying on the right turns the body about its own up axis.
    t.SetRotation(t.Rotation() *
                  EulerToQuaternion(Vector3(0.0f, Input::GetAxis("Mouse X") * lookSpeed, 0.0f)));
}

void DemoPlayer::Reflect(Reflector<DemoPlayer>& r) {
    r.Field("localizationManager", &DemoPlayer::localizationManager)
        .Field("Interactable", &DemoPlayer::Interactable)
        .Field("playerCamera", &DemoPlayer::playerCamera)
        .Field("walkSpeed", &DemoPlayer::walkSpeed)
        .Field("runSpeed", &DemoPlayer::runSpeed)
        .Field("jumpPower", &DemoPlayer::jumpPower)
        .Field("gravity", &DemoPlayer::gravity)
        .Field("Lanuage", &DemoPlayer::Lanuage)
        .Field("lookSpeed", &DemoPlayer::lookSpeed)
        .Field("lookXLimit", &DemoPlayer::lookXLimit)
        .Field("canMove", &DemoPlayer::canMove);
    r.Method("SetupInteractable", &DemoPlayer::SetupInteractable);
}
