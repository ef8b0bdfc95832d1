#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class Dropdown;

// Remembers the choice of the dropdown on its own object across launches: every change is
// stored and flushed at once, and the stored choice is shown again when the object first runs.
class SaveDropdownValue : public Component {
public:
    static constexpr const char* PrefName = "optionvalue";

    Ref<Dropdown> dropdown;

    static void Reflect(Reflector<SaveDropdownValue>& r);

protected:
    void OnCreate() override;
    void OnStart() override;
};
