/*
 * Drives the dialogue samples in small hand-built worlds: a trigger area, a first-person player
 * and a running dialogue. SampleWorld owns the world, the input state and the languages. Tests
 * feed key and pointer events into the input, step frames, then read positions, rotations, cursor
 * state or label text. DemoPlayerTest adds a floor, a camera and a label, and lets the player
 * settle before a test acts. The last fixture takes its world and graph builder from the dialogue
 * rig instead, to check the player's language key against a live dialogue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogue/samples/DemoPlayer.h"
#include "dialogue/samples/TriggerArea.h"
#include "game/GameTypes.h"
#include "game/dialogue/DialogueRunnerRig.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Quaternions.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Cursor.h"

using namespace COLLOQUY;

namespace {

// Frames of one physics step each, with input sampled as the engine does.
class SampleWorld : public ::testing::Test {
protected:
    SampleWorld() {
        RegisterGameTypes();
        world.AddSubsystem(std::make_unique<PhysicsWorld>());
        Input::SetCurrent(&input);
        languages.lang = {SystemLanguage::English, SystemLanguage::Polish};
    }
    // The current input is a pointer to this fixture's own member and the cursor state is global,
    // so both are cleared before the next test builds its world.
    ~SampleWorld() override {
        Input::SetCurrent(nullptr);
        Cursor::Reset();
    }
    // At 0.02 s a frame, 50 frames make one second of game time. Input begins its frame first, so
    // the world sees the events queued before the call.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.BeginFrame(0.02f);
            world.Frame(0.02);
        }
    }
    SceneObject& Floor() {
        SceneObject& floor = world.CreateObject("Floor");
        // A box one unit high centred at -0.5 puts the walking surface at y = 0.
        floor.GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<BoxCollider>().SetSize(Vector3(100.0f, 1.0f, 100.0f));
        return floor;
    }

    World world;
    InputState input;
    LocalizationManager languages;
};

TEST_F(SampleWorld, TriggerAreaRaisesItsEventsForAnyBody) {
    SceneObject& zone = world.CreateObject("Zone");
    // Kept inactive until the box is a trigger and both listeners are attached, so no event can be
    // raised before the test records it.
    zone.SetActive(false);
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize(Vector3(4.0f, 4.0f, 4.0f));
    box.SetTrigger(true);
    auto& area = zone.AddComponent<TriggerArea>();
    std::vector<std::string> events;
    area.OnEnter.AddListener([&] { events.push_back("enter"); });
    area.OnExit.AddListener([&] { events.push_back("exit"); });
    zone.SetActive(true);

    SceneObject& crate = world.CreateObject("Crate");
    // The zone is 4 units wide around the origin, so its near face is at z = 2 and the crate
    // starts well outside.
    crate.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<RigidBody>().SetKinematic(true);
    Frames(2);
    EXPECT_TRUE(events.empty());
    crate.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
    crate.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    Frames(2);
    // The list is not cleared between moves, so this also shows that staying inside for two frames
    // raised no second enter.
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

class DemoPlayerTest : public SampleWorld {
protected:
    // Builds the player inactive and activates it once its camera, label and languages are set, so
    // it starts with its references in place. The returned player has already run 25 frames, half
    // a second.
    DemoPlayer& MakePlayer(bool interactable) {
        Floor();
        SceneObject& body = world.CreateObject("Player");
        body.SetActive(false);
        body.GetTransform().SetPosition(Vector3(0.0f, 1.1f, 0.0f));
        body.AddComponent<CharacterController>();
        SceneObject& eyes = world.CreateObject("Eyes", &body);
        auto& camera = eyes.AddComponent<Camera>();
        SceneObject& hud = world.CreateObject("Language");
        hud.AddComponent<RectTransform>();
        label = &hud.AddComponent<Text>();
        auto& p = body.AddComponent<DemoPlayer>();
        p.localizationManager = &languages;
        p.Interactable = interactable;
        p.playerCamera = &camera;
        p.Lanuage = label;
        body.SetActive(true);
        Frames(25);  // settle on the floor
        return p;
    }
    Text* label = nullptr;
};

TEST_F(DemoPlayerTest, WalksForwardAndRunsFasterWithShift) {
    DemoPlayer& p = MakePlayer(true);
    EXPECT_NE(p.characterController.Get(), nullptr);
    EXPECT_FALSE(Cursor::Visible());
    input.KeyDown(Key::W);
    Frames(50);  // the axis takes a third of a second to reach 1
    const float walked = p.GetTransform().Position().z;
    EXPECT_GT(walked, 4.0f);
    EXPECT_LT(walked, 6.0f);
    // W is still held and its axis is already full, so this second is spent wholly at running
    // speed: 12 units in 50 frames of 0.02 s.
    input.KeyDown(Key::LeftShift);
    Frames(50);
    EXPECT_NEAR(p.GetTransform().Position().z - walked, 12.0f, 0.5f);
}

TEST_F(DemoPlayerTest, PitchStopsAtTheLookLimitBothWays) {
    DemoPlayer& p = MakePlayer(true);
    auto& eyes = p.playerCamera->GetTransform();
    input.PointerDelta(0.0f, 500.0f);  // "Mouse Y" 50: far past the limit upwards
    Frames(1);
    EXPECT_FLOAT_EQ(p.rotationX, -45.0f);
    // The Euler angle reads back within 0 to 360, so a pitch of -45 appears as 360 - 45 = 315.
    EXPECT_NEAR(QuaternionToEuler(eyes.LocalRotation()).x, 315.0f, 1e-3f);
    input.PointerDelta(0.0f, -800.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(p.rotationX, 45.0f);
    input.PointerDelta(30.0f, 0.0f);  // a yaw of 3 × 2 degrees
    Frames(1);
    EXPECT_NEAR(QuaternionToEuler(p.GetTransform().Rotation()).y, 6.0f, 1e-3f);
}

TEST_F(DemoPlayerTest, NotInteractableItStandsStillFreesThePointerAndStillSwitchesLanguage) {
    DemoPlayer& p = MakePlayer(false);
    // Locked by the test first, so the free pointer seen below must be the player's doing.
    Cursor::SetLockState(CursorLockMode::Locked);
    const Vector3 start = p.GetTransform().Position();
    input.KeyDown(Key::W);
    input.PointerDelta(100.0f, 100.0f);
    Frames(30);
    EXPECT_EQ(p.GetTransform().Position(), start);
    EXPECT_FLOAT_EQ(p.rotationX, 0.0f);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::Visible());
    EXPECT_EQ(label->GetText(), "Language: English");

    input.KeyDown(Key::P);
    // Pressed and released before the same frame; the press must still count. The label is checked
    // one frame after the language.
    input.KeyUp(Key::P);
    Frames(1);
    EXPECT_EQ(languages.selectedLang, SystemLanguage::Polish);
    Frames(1);
    EXPECT_EQ(label->GetText(), "Language: Polish");
    input.KeyDown(Key::U);
    input.KeyUp(Key::U);
    Frames(2);
    EXPECT_EQ(label->GetText(), "Language: English");

    p.SetupInteractable(true);
    EXPECT_TRUE(p.Interactable);
}

TEST_F(DemoPlayerTest, ASlotWithoutAMemberShowsItsNumber) {
    languages.lang = {SystemLanguage::English, SystemLanguage::Polish, SystemLanguage::German};
    // German is slot 2 counted from zero. It is selected before the player is made, so the
    // settling frames already show it.
    languages.selectedLang = SystemLanguage::German;
    MakePlayer(false);
    EXPECT_EQ(label->GetText(), "Language: 2");
}

class DemoPlayerWithDialogue : public ::testing::Test, public dialogue_test::DialogueRunnerRig {};

TEST_F(DemoPlayerWithDialogue, PressingPSwitchesTheDialogueToPolishAtTheNextLookup) {
    DialogueManager& r = MakeAll();
    SceneObject& body = world.CreateObject("Player");
    body.AddComponent<CharacterController>();
    auto& player = body.AddComponent<DemoPlayer>();
    player.localizationManager = &languages;
    b.Start("s");
    b.Line("one", "One.", 0);
    b.Line("two", "Two.", 0);
    b.Link("s", "one");
    b.Link("one", "two");
    r.StartDialogue(&b.graph);
    EXPECT_EQ(Line(), "One.");
    PressKey(Key::P);
    EXPECT_EQ(Line(), "One.") << "what shows stays until the next lookup";
    // The skip moves on to the second line, whose text is looked up only now, after the language
    // changed.
    r.SkipDialogue();
    EXPECT_EQ(Line(), "Two. (pl)");
}

}  // namespace
