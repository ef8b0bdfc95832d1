#include "audio/SoundSettings.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/ui/Slider.h"

namespace {

float Stored(const char* key) {
    return std::clamp(Prefs().GetFloat(key, 1.0f), 0.0f, 1.0f);
}

void Store(const char* key, float value) {
    Prefs().SetFloat(key, std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

void SoundSettings::Reflect(Reflector<SoundSettings>& r) {
    r.Field("masterSlider", &SoundSettings::masterSlider)
        .Field("musicSlider", &SoundSettings::musicSlider)
        .Field("effectsSlider", &SoundSettings::effectsSlider)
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
    if (masterSlider) masterSlider->SetValueWithoutNotify(master);
    if (musicSlider) musicSlider->SetValueWithoutNotify(music);
    if (effectsSlider) effectsSlider->SetValueWithoutNotify(effects);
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
