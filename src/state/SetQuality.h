#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class Dropdown;
class GameSettings;

// The graphics quality dropdown. A level the player picks waits on the confirmation panel;
// confirmed, it is applied and the island is left for the main menu, where the new level takes
// full effect. A change the player did not open the dropdown for asks nothing.
class SetQuality : public Component {
public:
    Ref<Dropdown> qualityDropdown;
    Ref<GameSettings> settings;
    Ref<SceneObject> lamp;
    std::vector<MaterialRef> glassMaterials;  // [0] for the lowest level, [1] for every other
    Ref<SceneObject> applyPanel;
    int qualityIndex = 0;
    bool isOpened = false;

    static void Reflect(Reflector<SetQuality>& r);
    void OpenPanel();
    void ApplyQuality(int index);
    void OnOKButtonDown();
    // Declining: the panel closes and the dropdown shows the level in use again.
    void OnCancelButtonDown();
    void SetQualityLevel(int index);
};
