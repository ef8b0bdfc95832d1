/*
 * Carries the volumes between the preferences store, the audio system and the settings controls.
 * Each setter writes its one value to the store and then calls LoadVolumes, which reads all three
 * back and passes them to the audio system, the sliders and the captions. The component keeps no
 * volume of its own, so the store decides what is heard and shown.
 */
#include "audio/SoundSettings.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// Clamped on reading too, since the stored number need not have come from Store: 1.7 reads as 1.
float Stored(const char* key) {
    return std::clamp(Prefs().GetFloat(key, 1.0f), 0.0f, 1.0f);
}

void Store(const char* key, float value) {
    Prefs().SetFloat(key, std::clamp(value, 0.0f, 1.0f));
}

void Show(Slider* slider, Text* caption, const char* name, float volume) {
    // Set without notifying, because a change event could call the bound setter, which would store
    // and reload again.
    if (slider) slider->SetValueWithoutNotify(volume);
    // Rounded for the caption only: 0.456 shows as 46% while the slider still gets 0.456.
    if (caption)
        caption->SetText(std::string(name) + ": " + std::to_string(RoundToInt(volume * 100)) + "%");
}

}  // namespace

void SoundSettings::Reflect(Reflector<SoundSettings>& r) {
    r.Field("masterSlider", &SoundSettings::masterSlider)
        .Field("musicSlider", &SoundSettings::musicSlider)
        .Field("effectsSlider", &SoundSettings::effectsSlider)
        .Field("masterUI", &SoundSettings::masterUI)
        .Field("musicUI", &SoundSettings::musicUI)
        .Field("effectsUI", &SoundSettings::effectsUI)
        .Method("LoadVolumes", &SoundSettings::LoadVolumes)
        .Method("SetMasterVolume", &SoundSettings::SetMasterVolume)
        .Method("SetMusicVolume", &SoundSettings::SetMusicVolume)
        .Method("SetEffectsVolume", &SoundSettings::SetEffectsVolume);
}

void SoundSettings::OnStart() {
    LoadVolumes();
}

void SoundSettings::LoadVolumes() {
    const float master = Stored(kMasterKey), music = Stored(kMusicKey),
                effects = Stored(kEffectsKey);
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetVolumes(master, music, effects);
    Show(masterSlider.Get(), masterUI.Get(), "общая громкость", master);
    Show(musicSlider.Get(), musicUI.Get(), "музыка", music);
    Show(effectsSlider.Get(), effectsUI.Get(), "звуки", effects);
}

void SoundSettings::SetMasterVolume(float value) {
    Store(kMasterKey, value);
    LoadVolumes();
}

void SoundSettings::SetMusicVolume(float value) {
    Store(kMusicKey, value);
    LoadVolumes();
}

void SoundSettings::SetEffectsVolume(float value) {
    Store(kEffectsKey, value);
    LoadVolumes();
}
