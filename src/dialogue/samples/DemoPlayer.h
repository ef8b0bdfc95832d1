#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class Camera;
class CharacterController;
class Text;
template <class T>
class Reflector;

namespace COLLOQUY {
class LocalizationManager;
}

// A keyboard-and-mouse walker for trying dialogues in a test scene: walks with the axes (runs
// with left Shift), jumps, looks with the mouse, shows the language slot and switches the
// language with U (English) and P (Polish). While not Interactable it neither moves nor turns
// and frees the pointer for the dialogue's answers. It needs a character controller on its
// own object.
class DemoPlayer : public Component {
public:
    COLLOQUY::LocalizationManager* localizationManager = nullptr;
    bool Interactable = false;
    Ref<Camera> playerCamera;
    float walkSpeed = 6.0f;
    float runSpeed = 12.0f;
    float jumpPower = 7.0f;
    float gravity = 10.0f;
    Ref<Text> Lanuage;  // spelled so in the scenes that use it
    float lookSpeed = 2.0f;
    float lookXLimit = 45.0f;
    Vector3 moveDirection = Vector3Zero();
    float rotationX = 0.0f;
    bool canMove = true;
    Ref<CharacterController> characterController;

    void SetupInteractable(bool mode) { Interactable = mode; }
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();

    static void Reflect(Reflector<DemoPlayer>& r);

protected:
    void OnStart() override;

private:
    void Walk();
    void Look();
};
