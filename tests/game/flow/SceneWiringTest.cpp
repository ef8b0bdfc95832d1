#include <filesystem>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "dialogue/DialogueManager.h"
#include "dialogue/graph/LocalizationManager.h"
#include "dialogue/samples/DemoPlayer.h"
#include "platform/assets/Assets.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Joystick.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"

// What the shipped scenes connect, tried by raising the events they wire.
class SceneWiring : public FlowTest {};

// Wherever a dialogue can run, its start freezes the walker of that scene and its end frees it.
TEST_F(SceneWiring, EveryDialogueFreezesThePlayerWhileItRuns) {
    int scenesWithDialogues = 0;
    for (const auto& e : std::filesystem::directory_iterator(Assets::Root() / "scenes")) {
        const std::string scene = e.path().stem().string();
        Load(scene);
        Frame();
        for (COLLOQUY::DialogueManager* runner :
             FindObjectsOfType<COLLOQUY::DialogueManager>(true)) {
            ++scenesWithDialogues;
            PlayerController* player = FindObjectOfType<PlayerController>();
            DemoPlayer* walker = FindObjectOfType<DemoPlayer>();
            ASSERT_TRUE(player || walker) << scene << ": a dialogue and nobody to freeze";
            auto frozen = [&] { return player ? player->isStopped : !walker->Interactable; };
            // The on-screen stick and jump button, which would only look pressable then.
            auto controls = [&] {
                const bool stick =
                    player && player->joystick && player->joystick->GetObject().ActiveInHierarchy();
                const bool jump =
                    player && player->jumpButton && player->jumpButton->ActiveInHierarchy();
                return std::pair{stick, jump};
            };
            const auto before = controls();
            runner->StartDialogueEvent.Invoke();
            EXPECT_TRUE(frozen()) << scene;
            EXPECT_EQ(controls(), std::pair(false, false)) << scene;
            runner->EndDialogueEvent.Invoke();
            EXPECT_FALSE(frozen()) << scene;
            EXPECT_EQ(controls(), before) << scene;
        }
    }
    EXPECT_GE(scenesWithDialogues, 1);
}

TEST_F(SceneWiring, AResizedScreenMovesTheIslandsLookArea) {
    input.SetScreenSize(1920, 1080);
    Load("Island");
    Frame();
    Frame();
    PlayerCamera& camera = Get<PlayerCamera>("CameraHolder/Camera");
    EXPECT_EQ(camera.thirdScreenWidth, 640);
    input.SetScreenSize(900, 2000);  // a phone held upright
    Frame();
    EXPECT_EQ(camera.thirdScreenWidth, 300);
}

// The sabre and the sparks weapon move with the view, and the view rides just above the player's
// capsule: a solid part among them (the blade reaches into the capsule) would shove the player's
// own body about, off the line it walks. What the view carries is drawn or senses, never solid,
// on the island and on the grounds the fights and the story are tried on.
TEST_F(SceneWiring, NothingTheViewCarriesIsSolid) {
    store->SetString("Sable", "true");
    for (const char* scene : {"Island", "Combat", "StoryArena", "StoryBeast", "StoryChase",
                              "StoryLock", "StoryScreen", "StoryTroll"}) {
        Load(scene);
        Frame();
        int colliders = 0;
        std::vector<const SceneObject*> stack{&Obj("CameraHolder")};
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            for (const Collider* c : o->GetComponents<Collider>()) {
                ++colliders;
                EXPECT_TRUE(c->IsTrigger()) << scene << ": " << o->Name();
            }
            for (const Transform* child : o->GetTransform().Children())
                stack.push_back(&child->GetObject());
        }
        EXPECT_GE(colliders, 1) << scene;  // the sabre's hit box
    }
}

// The demo's language keys store the choice, and the next run of the scene speaks it again.
TEST_F(SceneWiring, TheDialogueLanguageIsStoredAndComesBack) {
    Load("DialogueDemo");
    Frame();
    COLLOQUY::LocalizationManager* languages = COLLOQUY::LocalizationManager::FindLanguages();
    ASSERT_TRUE(languages);
    input.KeyDown(Key::P);
    Frame();
    input.KeyUp(Key::P);
    EXPECT_EQ(store->GetInt("SelectedLocalization", -1), 27);
    languages->selectedLang = SystemLanguage::English;
    Load("DialogueDemo");
    Frame();
    Frame();
    EXPECT_EQ(languages->SelectedLang(), LocalizationEnum::Polish);
    // Scene wiring reaches the same store and restore through the runner.
    COLLOQUY::DialogueManager& runner = Get<COLLOQUY::DialogueManager>("Dialogue");
    runner.Type().FindMethod("SaveLocalization")->invoke(runner, MethodArg{10});
    EXPECT_EQ(store->GetInt("SelectedLocalization", -1), 10);
    store->SetInt("SelectedLocalization", 27);
    runner.Type().FindMethod("LoadLocalization")->invoke(runner, MethodArg{});
    EXPECT_EQ(languages->SelectedLang(), LocalizationEnum::Polish);
    store->SetInt("SelectedLocalization", 9999);  // a hand-edited store
    runner.Type().FindMethod("LoadLocalization")->invoke(runner, MethodArg{});
    EXPECT_EQ(languages->selectedLang, SystemLanguage::Unknown);
    languages->selectedLang = SystemLanguage::English;
}
