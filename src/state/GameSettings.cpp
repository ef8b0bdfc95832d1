/*
 * Moves four settings between the preference store, the widgets and the game. LoadValues is the
 * centre: it reads all four, then pushes them to the sliders, labels, tick, camera and quality
 * control. The savers for the sliders and the effects write their value first and then call
 * LoadValues, so everything is refreshed from the store. SaveQuality stops after writing.
 */
#include "state/GameSettings.h"

#include <string>

#include "platform/graphics/Camera.h"
#include "platform/graphics/PostProcessLayer.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/PlayerCamera.h"
#include "state/SetQuality.h"

namespace {
// Defaults for a store without a value yet: 250 reads as 25% on the label, and 40 is both the
// distance shown and the far clip plane.
constexpr float kSensitivity = 250;
constexpr float kRange = 40;
}  // namespace

void GameSettings::Reflect(Reflector<GameSettings>& r) {
    r.Field("sensitivitySlider", &GameSettings::sensitivitySlider)
        .Field("rangeSlider", &GameSettings::rangeSlider)
        .Field("postProcess", &GameSettings::postProcess)
        .Field("playerCamera", &GameSettings::playerCamera)
        .Field("sliderPercentUI", &GameSettings::sliderPercentUI)
        .Field("rangeUI", &GameSettings::rangeUI)
        .Field("qualityDropdown", &GameSettings::qualityDropdown)
        .Field("postEffectsEnabled", &GameSettings::postEffectsEnabled)
        .Field("graphicsQuality", &GameSettings::graphicsQuality)
        .Field("tick", &GameSettings::tick)
        .Method("LoadValues", &GameSettings::LoadValues)
        .Method("SaveSensitivity", &GameSettings::SaveSensitivity)
        .Method("SaveRange", &GameSettings::SaveRange)
        .Method("SaveEffects", &GameSettings::SaveEffects)
        .Method("SaveQuality", &GameSettings::SaveQuality)
        .Method("TickState", &GameSettings::TickState);
}

void GameSettings::OnStart() {
    LoadValues();
}

void GameSettings::LoadValues() {
    const PrefsStore& store = Prefs();
    const float sensitivity = store.GetFloat("SensitivityValue", kSensitivity);
    const int effects = store.GetInt("PostEffects", 0);
    const int quality = store.GetInt("GraphicsQuality", 0);
    const float range = store.GetFloat("RangeValue", kRange);

    // Setting a slider raises its change, which saves and loads again; a value the slider
    // already holds raises nothing, so that ends after one round.
    if (sensitivitySlider) sensitivitySlider->SetValue(sensitivity);
    // Must be set before TickState, which reads this field and not the store.
    postEffectsEnabled = effects;
    graphicsQuality = quality;
    if (qualityDropdown) qualityDropdown->SetQualityLevel(quality);
    if (rangeSlider) rangeSlider->SetValue(range);
    TextToSlider(sensitivity);
    TextToRange(range);
    TickState();
    if (playerCamera) playerCamera->sensitivity = sensitivity;
    // Rounded like the label, so 40.6 shows as 41 and clips at 41.
    if (Camera* camera = Camera::Main())
        camera->farClipPlane = static_cast<float>(RoundToInt(range));
}

void GameSettings::SaveSensitivity() {
    if (!sensitivitySlider) return;
    // Stored before LoadValues, which reads the store and would otherwise set the slider back to
    // the old value.
    Prefs().SetFloat("SensitivityValue", sensitivitySlider->Value());
    LoadValues();
}

void GameSettings::SaveRange() {
    if (!rangeSlider) return;
    Prefs().SetFloat("RangeValue", rangeSlider->Value());
    LoadValues();
}

void GameSettings::SaveEffects() {
    if (!tick) return;
    // The tick's own active flag is the current state, so each call flips it: a shown tick is
    // hidden and 0 is stored.
    const bool on = !tick->ActiveSelf();
    tick->SetActive(on);
    postEffectsEnabled = on ? 1 : 0;
    Prefs().SetInt("PostEffects", postEffectsEnabled);
    LoadValues();
}

// Does not call LoadValues: that calls SetQualityLevel, which comes back here when the two
// components are wired together, and they would go round without end.
void GameSettings::SaveQuality(int index) {
    graphicsQuality = index;
    Prefs().SetInt("GraphicsQuality", index);
}

// Ten units of sensitivity make one percent, so 250 gives 25 and 254 also gives 25.
void GameSettings::TextToSlider(float sensitivity) {
    if (!sliderPercentUI) return;
    sliderPercentUI->SetText("чувствительность: " + std::to_string(RoundToInt(sensitivity / 10)) +
                             "%");
}

void GameSettings::TextToRange(float range) {
    if (!rangeUI) return;
    rangeUI->SetText("дальность прорисовки: " + std::to_string(RoundToInt(range)));
}

void GameSettings::TickState() {
    const bool on = postEffectsEnabled != 0;
    if (tick) tick->SetActive(on);
    if (postProcess) postProcess->SetEnabled(on);
}
