#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/time/Routine.h"

class VideoPlayer;

// The intro video, shown once per saved game; the game goes on behind it.
class Intro : public Component {
public:
    std::string hasWatched = "false";
    Ref<VideoPlayer> videoClip;

    static void Reflect(Reflector<Intro>& r);
    void LoadIntro();
    void SaveIntro();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Routine PlayIntro();
};
