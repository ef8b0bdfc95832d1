#include "state/SaveDropdownValue.h"

#include "platform/prefs/Prefs.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Dropdown.h"

void SaveDropdownValue::Reflect(Reflector<SaveDropdownValue>&) {}

void SaveDropdownValue::OnCreate() {
    dropdown = GetComponent<Dropdown>();
    if (!dropdown) return;
    Ref<SaveDropdownValue> self = this;
    dropdown->onValueChanged.AddListener([self](int) {
        if (!self || !self->dropdown) return;
        Prefs().SetInt(PrefName, self->dropdown->Value());
        Prefs().Flush();
    });
}

void SaveDropdownValue::OnStart() {
    // Raises the change again when the stored choice differs, which stores it once more.
    if (dropdown) dropdown->SetValue(Prefs().GetInt(PrefName, 0));
}
