#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/SceneEvent.h"
#include "platform/time/Routine.h"

// The titles' sequence: once its object is active it runs for `duration` seconds of game time and
// then raises `finished` once (the island wires it to OnTitlesOver of AfterTitles).
class TitleRoll : public Component {
public:
    float duration = 0;
    SceneEvent finished;

    static void Reflect(Reflector<TitleRoll>& r);

protected:
    void OnStart() override;

private:
    Routine Roll();
};
