/*
 * Turns the E key or a click into a pick: a ray from the main camera through the pointer, limited
 * by range and mask, finds an object, and TakeHit decides what happens to it. The count is loaded
 * from the preferences at start, kept in memory and shown as text after each change.
 */
#include "story/MushroomCollector.h"

#include <string>

#include "enemies/TrotilSpawner.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "save/SavedKeys.h"
#include "story/EndGame.h"
#include "story/Mushroom.h"

void MushroomCollector::Reflect(Reflector<MushroomCollector>& r) {
    r.Field("mushroomText", &MushroomCollector::mushroomText)
        .Field("itemMask", &MushroomCollector::itemMask)
        .Field("pickupRange", &MushroomCollector::pickupRange)
        .Field("bossSlider", &MushroomCollector::bossSlider)
        .Field("easySpawner", &MushroomCollector::easySpawner)
        .Field("hardSpawner", &MushroomCollector::hardSpawner)
        .Method("SaveMushrooms", &MushroomCollector::SaveMushrooms)
        .Method("LoadMushrooms", &MushroomCollector::LoadMushrooms);
}

void MushroomCollector::OnStart() {
    LoadMushrooms();
}

void MushroomCollector::LoadMushrooms() {
    // With nothing stored the count falls back to 0, as in a new game.
    mushrooms = Prefs().GetInt(SavedKeys::kMushrooms, 0);
    ShowCount();
    Log::Info("MushroomCollector: the count starts at " + std::to_string(mushrooms));
}

void MushroomCollector::SaveMushrooms() {
    Prefs().SetInt(SavedKeys::kMushrooms, mushrooms);
}

void MushroomCollector::ShowCount() {
    if (mushroomText) mushroomText->SetText(std::to_string(mushrooms));
}

void MushroomCollector::Tick() {
    // A touch counts as the primary mouse button; a click the advertising takes picks nothing.
    const bool click = Input::GetKeyDown(Key::Mouse0) && !ScreenCover::TakesClickNow();
    if (!Input::GetKeyDown(Key::E) && !click) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    // The E key aims by the pointer as well, so both ways of picking share this ray.
    const Ray ray = camera->ScreenPointToRay(Input::MousePosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, pickupRange, itemMask, hit) || !hit.collider)
        return;
    TakeHit(hit.collider->GetObject());
}

// The first match wins: an object with both a Mushroom and an EndGame is counted as a mushroom and
// does not end the game.
void MushroomCollector::TakeHit(SceneObject& hit) {
    if (Mushroom* mushroom = hit.GetComponent<Mushroom>()) {
        mushrooms += mushroom->count;
        // A pick worth more than one is stored at once: with 4 in hand, a count of 5 stores 9. A
        // single mushroom leaves the stored value alone until the next SaveMushrooms.
        if (mushroom->count > 1) SaveMushrooms();
        ShowCount();
        mushroom->OnCollect();
    } else if (hit.CompareTag("Flower")) {
        // The speed stays at 8 until other code sets it, as RunOver::EndRun does with 3.5.
        if (PlayerController* player = GetComponent<PlayerController>()) player->moveSpeed = 8;
        Log::Info("MushroomCollector: the player takes the flowers '" + hit.Name() + "'");
        Destroy(hit);
    } else if (EndGame* end = hit.GetComponent<EndGame>()) {
        end->FadeToTitles();
    }
}
