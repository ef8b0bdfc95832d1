#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class PlayerCamera;
class PostProcessLayer;
class SetQuality;
class Slider;
class Text;

// The player's settings: look sensitivity, draw distance, post-processing and graphics quality.
// Each is stored the moment it changes, and every save loads and applies all four again, so
// what the widgets show, what the store holds and what the game does never drift apart.
class GameSettings : public Component {
public:
    Ref<Slider> sensitivitySlider;
    Ref<Slider> rangeSlider;
    Ref<PostProcessLayer> postProcess;
    Ref<PlayerCamera> playerCamera;
    Ref<Text> sliderPercentUI;
    Ref<Text> rangeUI;
    Ref<SetQuality> qualityDropdown;
    int postEffectsEnabled = 0;
    int graphicsQuality = 0;
    Ref<SceneObject> tick;

    static void Reflect(Reflector<GameSettings>& r);
    void LoadValues();
    void SaveSensitivity();
    void SaveRange();
    void SaveEffects();
    void SaveQuality(int index);
    void TextToSlider(float sensitivity);
    void TextToRange(float range);
    void TickState();

protected:
    void OnStart() override;
};
