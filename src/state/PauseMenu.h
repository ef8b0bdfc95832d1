#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// Pausing on the island: the pause panel's being shown is the paused state. Pausing stops game
// time, closes the code lock's panel and holds every video; resuming lets time and videos run
// again. Escape toggles between the two.
class PauseMenu : public Component {
public:
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> lockPanel;

    static void Reflect(Reflector<PauseMenu>& r);
    void Tick();
    void OnPause();
    void OnResume();
    // Only the clock: the cursor is left as it is.
    void UnlockCursor();
    void LockCursor();

    bool IsPaused() const;
};
