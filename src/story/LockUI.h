#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class InputField;
class MushroomChecker;

// A code lock before a mushroom gate. Walking in stops the game and shows the code panel; the
// right code (compared in lower case) or the end of the burger encounter opens it for good: the
// gate's checker is switched on, the lock goes away and both outcomes are stored ("Password",
// "FoodKilled"), so the lock stays open on every later start. The code itself is scene content.
class LockUI : public Component {
public:
    Ref<SceneObject> lockPanel;
    Ref<SceneObject> rewardMessage;
    Ref<SceneObject> hintText;
    Ref<InputField> inputField;
    Ref<MushroomChecker> checker;
    std::string password;
    std::string foodKilled;
    std::string enteredPassword;

    static void Reflect(Reflector<LockUI>& r);
    void SwitchPanelState(bool state);
    void CheckPassword();
    void OnFoodKilled();
    void Activate();
    void OnVolumeEnter(Collider& other) override;

protected:
    void OnCreate() override;

private:
    void LoadPassword();
    void SavePassword();
    void Open();
};
