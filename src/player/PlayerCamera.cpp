#include "player/PlayerCamera.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ScreenCover.h"
#include "weapons/Sable.h"

void PlayerCamera::Reflect(Reflector<PlayerCamera>& r) {
    r.Field("playerTransform", &PlayerCamera::playerTransform)
        .Field("sensitivity", &PlayerCamera::sensitivity)
        .Field("orientation", &PlayerCamera::orientation)
        .Field("sable", &PlayerCamera::sable)
        .Method("UpdateScreenWidth", &PlayerCamera::UpdateScreenWidth);
}

void PlayerCamera::OnStart() {
    leftFingerId = -1;
    rightFingerId = -1;
    UpdateScreenWidth();
    // Playing with a mouse means the pointer turns the view, as in any first-person game.
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
}

void PlayerCamera::OnDisable() {
    Cursor::Reset();
}

void PlayerCamera::UpdateScreenWidth() {
    // A whole number of pixels, as the look area has always been measured.
    thirdScreenWidth =
        static_cast<float>(Input::ScreenWidth() / 3);  // NOLINT(bugprone-integer-division)
}

void PlayerCamera::Tick() {
    GetTouchInput();
    if (rightFingerId != -1) LookAround();
    DeviceLook();
}

void PlayerCamera::DeviceLook() {
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;  // paused: the mouse works the pause panel, not the view
    glm::vec2 turn = Input::LookStick() * kStickDegrees * dt;
    // While a full-screen advertisement shows, the pointer is the advertisement's.
    if (Cursor::WantsCapture() && !ScreenCover::Now().Advertised())
        turn += Input::MouseDelta() * kMouseDegrees;
    if (turn == glm::vec2(0.0f)) return;
    yRotation += turn.x * sensitivity;
    xRotation = std::clamp(xRotation - turn.y * sensitivity, -90.0f, 90.0f);
    GetTransform().SetEulerAngles({xRotation, yRotation, 0});
    if (orientation) orientation->SetEulerAngles({0, yRotation, 0});
}

void PlayerCamera::GetTouchInput() {
    // The value measured last frame is applied once more before this frame's touches replace it.
    if (rightFingerId != -1) LookAround();
    const int count = Input::TouchCount();
    const ScreenCover cover = ScreenCover::Now();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger the advertising takes neither moves nor looks.
                if (cover.TakesPress(t.position)) break;
                if (t.position.x < thirdScreenWidth && leftFingerId == -1)
                    leftFingerId = t.fingerId;
                else if (t.position.x > thirdScreenWidth && rightFingerId == -1)
                    rightFingerId = t.fingerId;
                break;
            case TouchPhase::Moved:
                if (t.fingerId == rightFingerId)
                    lookInput = t.deltaPosition * sensitivity * Time::DeltaTime();
                break;
            case TouchPhase::Stationary:
                if (t.fingerId == rightFingerId) lookInput = {0, 0};
                break;
            case TouchPhase::Ended:
                if (t.fingerId == leftFingerId)
                    leftFingerId = -1;
                else if (t.fingerId == rightFingerId)
                    rightFingerId = -1;
                break;
            case TouchPhase::Canceled:
                break;
        }
    }
}

void PlayerCamera::LookAround() {
    const float dt = Time::DeltaTime();
    yRotation += lookInput.x * dt * sensitivity / 450;
    xRotation -= lookInput.y * dt * sensitivity / 450;
    xRotation = std::clamp(xRotation, -90.0f, 90.0f);
    GetTransform().SetEulerAngles({xRotation, yRotation, 0});
    if (orientation) orientation->SetEulerAngles({0, yRotation, 0});
}
