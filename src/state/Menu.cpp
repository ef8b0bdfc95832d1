/*
 * Starts the island scene from the menu, either straight away or after clearing the store. Both
 * ways go through LoadGame, whose routine moves the loading bar frame by frame and lets the scene
 * in once it is ready.
 */
#include "state/Menu.h"

#include <memory>
#include <string>

#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Slider.h"
#include "save/SavedKeys.h"

void Menu::Reflect(Reflector<Menu>& r) {
    r.Field("slider", &Menu::slider)
        .Field("loadingScreen", &Menu::loadingScreen)
        .Method("LoadGame", &Menu::LoadGame)
        .Method("LoadNewGame", &Menu::LoadNewGame);
}

void Menu::LoadGame() {
    if (loadingScreen) loadingScreen->SetActive(true);
    StartRoutine(LoadAsync());
}

Routine Menu::LoadAsync() {
    std::shared_ptr<SceneLoad> loadAsync = World::Current().Scenes().LoadSceneAsync("Island");
    loadAsync->allowSceneActivation = false;
    while (!loadAsync->IsDone()) {
        // A held-back load stops at 0.9, which is where the bar is full.
        if (slider) slider->SetValue(loadAsync->progress / 0.9f);
        // Taken once: the full bar stays up for the wait, then activation is allowed, and the flag
        // test sends later rounds to the other branch.
        if (loadAsync->progress >= 0.9f && !loadAsync->allowSceneActivation) {
            co_await Wait(2);
            loadAsync->allowSceneActivation = true;
            co_await NextFrame();
        } else {
            co_await NextFrame();
        }
    }
}

void Menu::LoadNewGame() {
    PrefsStore& store = Prefs();
    using namespace SavedKeys;
    for (std::string_view key : {kX, kY, kZ, kFoodKilled, kPassword}) store.DeleteKey(key);
    // Gives "Pier1" to "Pier4", so the range has to follow the names of the piers.
    for (int n = 1; n <= 4; ++n) store.DeleteKey(Pier(std::to_string(n)));
    for (int n = 1; n <= 37; ++n) store.DeleteKey(Collected(std::to_string(n)));
    store.DeleteKey(kMushrooms);
    store.DeleteKey(kSable);
    // Empties the rest of the store, the intro flag among it, so the intro plays again.
    store.DeleteAll();
    CallLater("LoadGame", 0.5f);
}
