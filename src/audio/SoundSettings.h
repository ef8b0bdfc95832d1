#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class Slider;
class Text;

// The player's master, music and effects volumes: kept in the store as "MasterVolume",
// "MusicVolume" and "EffectsVolume" (floats, 0 … 1, default 1), applied to the sound when the
// scene starts and at once when a slider bound to a Set… method moves. The sliders, when set,
// show the stored values, and their captions the values in percent ("музыка: 80%").
class SoundSettings : public Component {
public:
    Ref<Slider> masterSlider;
    Ref<Slider> musicSlider;
    Ref<Slider> effectsSlider;
    Ref<Text> masterUI;
    Ref<Text> musicUI;
    Ref<Text> effectsUI;

    static constexpr const char* kMasterKey = "MasterVolume";
    static constexpr const char* kMusicKey = "MusicVolume";
    static constexpr const char* kEffectsKey = "EffectsVolume";

    static void Reflect(Reflector<SoundSettings>& r);
    void LoadVolumes();
    void SetMasterVolume(float value);
    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);

protected:
    void OnStart() override;
};
