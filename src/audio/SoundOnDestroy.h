#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// Leaves a sound behind where its object is destroyed.
class SoundOnDestroy : public Component {
public:
    TemplateRef sound;

    static void Reflect(Reflector<SoundOnDestroy>& r);

protected:
    void OnDestroy() override;
};
