#include "state/TitleRoll.h"

#include "platform/scene/Reflector.h"

void TitleRoll::Reflect(Reflector<TitleRoll>& r) {
    r.Field("duration", &TitleRoll::duration).Field("finished", &TitleRoll::finished);
}

void TitleRoll::OnStart() {
    StartRoutine(Roll());
}

Routine TitleRoll::Roll() {
    co_await Wait(duration);
    finished.Invoke();
}
