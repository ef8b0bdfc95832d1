#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class AudioSource;

// The object whose pick ends the story: music turns to the titles' and the titles start.
class EndGame : public Component {
public:
    Ref<AudioSource> magicPickSound;

    static void Reflect(Reflector<EndGame>& r);
    void FadeToTitles();
};
