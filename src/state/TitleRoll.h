#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/SceneEvent.h"
#include "platform/time/Routine.h"

class RectTransform;

// The titles' sequence: once its object is active it rolls `lines` up a dark screen for
// `duration` seconds of game time and then raises `finished` once (the island wires it to
// OnTitlesOver of AfterTitles). The roll is made of widgets of its own, on a canvas over every
// other, so a window draws it and a headless run can read where it stands.
class TitleRoll : public Component {
public:
    float duration = 0;
    std::vector<std::string> lines{
        "<size=64><b>Остров</b></size>", "", "", "Конец", "", "", "Спасибо за игру!"};
    SceneEvent finished;

    static void Reflect(Reflector<TitleRoll>& r);

    // The rolling text's rectangle, once the roll has started.
    const RectTransform* Roll() const;

protected:
    void OnStart() override;

private:
    void BuildWidgets();
    Routine Run();

    Ref<RectTransform> text;
};
