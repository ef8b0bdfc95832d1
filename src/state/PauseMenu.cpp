#include "state/PauseMenu.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/media/VideoPlayer.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

void PauseMenu::Reflect(Reflector<PauseMenu>& r) {
    r.Field("pausePanel", &PauseMenu::pausePanel)
        .Field("lockPanel", &PauseMenu::lockPanel)
        .Method("OnPause", &PauseMenu::OnPause)
        .Method("OnResume", &PauseMenu::OnResume)
        .Method("UnlockCursor", &PauseMenu::UnlockCursor)
        .Method("LockCursor", &PauseMenu::LockCursor);
}

bool PauseMenu::IsPaused() const {
    return pausePanel && pausePanel->ActiveInHierarchy();
}

void PauseMenu::Tick() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    if (IsPaused())
        OnResume();
    else
        OnPause();
}

void PauseMenu::OnPause() {
    Log::Info("game paused");
    if (pausePanel) pausePanel->SetActive(true);
    // The lock panel stays closed after the pause: the player opens it again at the lock.
    if (lockPanel) lockPanel->SetActive(false);
    Time::SetTimeScale(0);
    // Videos run on real time, so a stopped clock alone would not hold them.
    for (VideoPlayer* video : FindObjectsOfType<VideoPlayer>())
        if (video->IsActiveAndEnabled()) video->Pause();
}

void PauseMenu::OnResume() {
    Log::Info("game resumed");
    if (pausePanel) pausePanel->SetActive(false);
    Time::SetTimeScale(1);
    // Every shown video plays on, also one that was not playing before the pause.
    for (VideoPlayer* video : FindObjectsOfType<VideoPlayer>())
        if (video->IsActiveAndEnabled()) video->Play();
}

void PauseMenu::UnlockCursor() {
    Time::SetTimeScale(0);
}

void PauseMenu::LockCursor() {
    Time::SetTimeScale(1);
}
