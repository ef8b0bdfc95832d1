#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"
#include "platform/services/Application.h"

class Joystick;
class RigidBody;

// The first-person player: restores and saves its place and sabre, reads the stick and the jump
// controls, and can be frozen while a dialogue runs.
class PlayerController : public Component {
public:
    RuntimePlatform deviceType = RuntimePlatform::Desktop;
    float moveSpeed = 0;
    Ref<Transform> orientation;
    Ref<Joystick> joystick;
    Ref<SceneObject> jumpButton;
    Ref<SceneObject> pauseButton;
    Ref<SceneObject> sableButton;
    float groundDrag = 0;
    float groundedValue = 0;
    float jumpForce = 0;
    float jumpCooldown = 0;
    float airMultiplier = 0;
    float x = 0, y = 0, z = 0;
    std::string hasSable = "false";
    Ref<SceneObject> sable;
    bool readyToJump = false;
    float playerHeight = 0;
    LayerMask whatIsGround;
    bool grounded = false;
    bool jumpButtonDown = false;
    // The stick and the jump button the running dialogue hid, to show again at its end.
    bool stickHiddenForDialogue = false;
    bool jumpHiddenForDialogue = false;
    Key jumpKey = Key::Space;
    float horizontalInput = 0, verticalInput = 0;
    bool isStopped = false;
    glm::vec3 moveDirection{0};
    Ref<RigidBody> rb;
    // Heard on each jump, and on touching ground after a fall of some speed.
    TemplateRef jumpSound;
    TemplateRef landSound;
    static constexpr float kLandingSpeed = 3.0f;  // m/s downwards that make a landing heard

    static void Reflect(Reflector<PlayerController>& r);
    static constexpr Phases kPhases = Phases::PhysicsTick | Phases::Tick;
    void Tick();
    void PhysicsTick();
    void LoadPosition();
    void SavePosition();
    void MyInput();
    void SpeedControl();
    void MovePlayer();
    void ResetJump();
    void PressJumpButton();
    void SetupDialogue(bool mode);

private:
    void Jump();
    void HearLanding();

    bool wasGrounded = true;
    float fastestFall = 0;

protected:
    void OnStart() override;
};
