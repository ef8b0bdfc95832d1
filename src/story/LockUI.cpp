/*
 * Opens a gate by switching its checker on, along either of two routes: CheckPassword for the
 * typed code, OnFoodKilled for the burger. Both end by deactivating this object and saving both
 * values. OnCreate reads them back and, if either route was completed before, repeats the opening
 * without the panel or the reward message.
 */
#include "story/LockUI.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/graphics/Outline.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/InputField.h"
#include "story/MushroomChecker.h"

namespace {
// Lowers ASCII letters only, 'B' (66) becoming 66 - 65 + 97 = 98, 'b'; other bytes, such as those
// of UTF-8 Cyrillic, pass unchanged.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}
}  // namespace

void LockUI::Reflect(Reflector<LockUI>& r) {
    r.Field("lockPanel", &LockUI::lockPanel)
        .Field("rewardMessage", &LockUI::rewardMessage)
        .Field("hintText", &LockUI::hintText)
        .Field("inputField", &LockUI::inputField)
        .Field("checker", &LockUI::checker)
        .Field("password", &LockUI::password)
        .Method("SwitchPanelState", &LockUI::SwitchPanelState)
        .Method("CheckPassword", &LockUI::CheckPassword)
        .Method("OnFoodKilled", &LockUI::OnFoodKilled)
        .Method("Activate", &LockUI::Activate);
}

void LockUI::OnCreate() {
    LoadPassword();
}

void LockUI::LoadPassword() {
    enteredPassword = Prefs().GetString("Password");
    foodKilled = Prefs().GetString("FoodKilled");
    // An empty code would match a store that never saw this lock; such a lock only opens by food.
    const bool byCode = !password.empty() && enteredPassword == password;
    if (byCode || foodKilled == "true") {
        if (checker) checker->SetEnabled(true);
        GetObject().SetActive(false);
    }
}

// Writes both keys every time, so both fields must hold what LoadPassword read; otherwise saving
// one route would overwrite the other's record.
void LockUI::SavePassword() {
    Prefs().SetString("Password", enteredPassword);
    Prefs().SetString("FoodKilled", foodKilled);
}

void LockUI::OnVolumeEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (lockPanel) lockPanel->SetActive(true);
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    Time::SetTimeScale(0);
    Log::Info("LockUI: the code panel opens");
}

// Changes the panel alone; the stopped clock and the freed cursor from OnVolumeEnter stay as they
// are.
void LockUI::SwitchPanelState(bool state) {
    if (lockPanel) lockPanel->SetActive(state);
}

void LockUI::CheckPassword() {
    if (!inputField || password.empty()) return;
    // Only the typed text is lowered, so password itself has to be in lower case: "abc" accepts
    // "ABC", while "Abc" matches nothing.
    if (Lowered(inputField->GetText()) != password) {
        Log::Info("LockUI: a wrong code");
        return;
    }
    if (checker) checker->SetEnabled(true);
    if (hintText) hintText->SetActive(false);
    inputField->GetObject().SetActive(false);
    if (rewardMessage) rewardMessage->SetActive(true);
    Log::Info("LockUI: the lock opens by the code");
    // Deactivating the object does not cut this call short, so the result below is still stored.
    GetObject().SetActive(false);
    enteredPassword = password;
    SavePassword();
}

void LockUI::Activate() {
    if (Outline* outline = GetComponent<Outline>()) outline->SetEnabled(true);
    if (SphereCollider* trigger = GetComponent<SphereCollider>()) trigger->SetEnabled(true);
}

void LockUI::OnFoodKilled() {
    foodKilled = "true";
    if (checker) checker->SetEnabled(true);
    Log::Info("LockUI: the lock opens after the burger");
    GetObject().SetActive(false);
    SavePassword();
}
