#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// One pickable mushroom or pile. Its picked state is kept under "isCollected" + the object's name.
class Mushroom : public Component {
public:
    std::string isCollected;
    TemplateRef pickSound;
    int count = 1;
    bool isPile = false;
    bool isFinalMushroom = false;

    static void Reflect(Reflector<Mushroom>& r);
    void OnCollect();
    void SavePresence();
    void LoadPresence();
    void CheckPresence();

protected:
    void OnStart() override;

private:
    std::string Key() const;
};
