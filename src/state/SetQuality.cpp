/*
 * Changes the graphics level from the dropdown only after a confirmation. OpenPanel arms the
 * dropdown, and ApplyQuality keeps the choice as pending and shows the panel. OK then puts it into
 * use and leaves through MenuExit, while cancel puts the dropdown back. SetQualityLevel can also
 * be called directly, as GameSettings does when loading.
 */
#include "state/SetQuality.h"

#include "platform/graphics/GraphicsSettings.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Dropdown.h"
#include "state/GameSettings.h"
#include "story/MenuExit.h"

void SetQuality::Reflect(Reflector<SetQuality>& r) {
    r.Field("qualityDropdown", &SetQuality::qualityDropdown)
        .Field("settings", &SetQuality::settings)
        .Field("lamp", &SetQuality::lamp)
        .Field("glassMaterials", &SetQuality::glassMaterials)
        .Field("applyPanel", &SetQuality::applyPanel)
        .Method("OpenPanel", &SetQuality::OpenPanel)
        .Method("ApplyQuality", &SetQuality::ApplyQuality)
        .Method("OnOKButtonDown", &SetQuality::OnOKButtonDown)
        .Method("OnCancelButtonDown", &SetQuality::OnCancelButtonDown)
        .Method("SetQualityLevel", &SetQuality::SetQualityLevel);
}

void SetQuality::OpenPanel() {
    isOpened = true;
}

void SetQuality::ApplyQuality(int index) {
    // One change counts per opening; a change raised while the panel is not open is dropped.
    if (!isOpened) return;
    isOpened = false;
    if (applyPanel) applyPanel->SetActive(true);
    qualityIndex = index;
}

void SetQuality::OnOKButtonDown() {
    SetQualityLevel(qualityIndex);
    if (MenuExit* exit = FindObjectOfType<MenuExit>()) exit->OnExit();
}

void SetQuality::OnCancelButtonDown() {
    if (applyPanel) applyPanel->SetActive(false);
    // Not opened by the player, so showing the level in use again asks nothing.
    isOpened = false;
    // The settings still hold the level in use, since the pending index reaches SaveQuality only
    // through OK.
    if (qualityDropdown && settings) qualityDropdown->SetValue(settings->graphicsQuality);
}

void SetQuality::SetQualityLevel(int index) {
    // The expensive part of a new level waits for the next scene: the menu the player is sent to.
    GraphicsSettings::SetQualityLevel(index, false);
    if (settings) settings->SaveQuality(index);
    if (!lamp || glassMaterials.empty()) return;
    Renderer* renderer = lamp->GetComponent<Renderer>();
    // Level 0 takes the first material and every other level the second, so level 3 uses index 1;
    // with a single material in the list it changes nothing.
    const size_t which = index == 0 ? 0 : 1;
    if (renderer && which < glassMaterials.size()) renderer->SetMaterial(glassMaterials[which]);
}
