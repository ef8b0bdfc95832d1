/*
 * Plays the Sea scene with its real boat, piers, player and floating bodies, and checks what a
 * player would notice: floating crates, boarding and leaving, piers that vanish. The fixture
 * writes the player's start into the store, and a test calls Start once its own keys are there
 * too. From then on the tests place bodies by hand, let frames pass and read the scene's state.
 * The last test shares none of this: it runs a scripted game on its own data folder and judges it
 * by the trace it leaves.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WaterFixture.h"
#include "platform/runtime/Runner.h"
#include "platform/ui/Text.h"
#include "player/MoveCamera.h"
#include "player/PlayerController.h"
#include "support/TempDir.h"
#include "water/BoatController.h"
#include "water/BoatSwitch.h"
#include "water/BuoyancyObject.h"
#include "water/Pier.h"
#include "water/WaterFloat.h"

// The sea test scene, with the player stored on the first shore.
class SeaScene : public WaterTest {
protected:
    // Loading is left to Start, so a test can still add keys that the scene must find as it loads,
    // as the removed pier's test does.
    void SetUp() override {
        WaterTest::SetUp();
        store->SetFloat("x", 0);
        store->SetFloat("y", 2.2f);
        store->SetFloat("z", -26);
    }
    void Start() {
        Load("Sea");
        Frame();
    }
    // Within the fixture this method hides the component class of the same name, so the tests
    // write ::Pier for the type. It finds hidden piers too.
    SceneObject& Pier(const std::string& name) { return *Obj("Piers").FindChild(name); }
    BoatSwitch& Switch() { return Get<BoatSwitch>("Boat"); }
    PlayerController& Walker() { return Get<PlayerController>("Player"); }
    Transform& Body() { return Walker().GetTransform(); }
    std::string Label() { return Switch().boatText->text; }
};

TEST_F(SeaScene, CratesRideTheWaves) {
    Start();
    // Movement in the first four seconds stays out of the measured range.
    Run(4);
    std::vector<WaterFloat*> crates;
    for (const char* name : {"Crate1", "Crate2", "Crate3"})
        crates.push_back(&Get<WaterFloat>(name));
    // Both limits start beyond any real height, so the first frame replaces them.
    std::vector<float> low(3, 1e9f), high(3, -1e9f);
    for (int frame = 0; frame < 180; ++frame) {
        Frame();
        for (size_t i = 0; i < crates.size(); ++i) {
            const float y = crates[i]->Center().y;
            ASSERT_NEAR(y, crates[i]->WaterLine, 0.6f) << i << " at frame " << frame;
            low[i] = std::min(low[i], y);
            high[i] = std::max(high[i], y);
        }
    }
    // Heights between -0.10 and 0.05, say, give a range of 0.15 and pass.
    for (size_t i = 0; i < crates.size(); ++i)
        EXPECT_GT(high[i] - low[i], 0.02f) << i;  // a crate at rest moves far less
    // The barrel floats on the still level its floaters are given.
    const float barrel = Obj("Barrel").GetTransform().Position().y;
    EXPECT_GT(barrel, -0.6f);
    EXPECT_LT(barrel, 0.3f);
    EXPECT_TRUE(Get<BuoyancyObject>("Barrel").Underwater);
}

TEST_F(SeaScene, BoardingAndLeavingSwapControlsCameraBodyAndParent) {
    Start();
    SceneObject& button = *Obj("Canvas").FindChild("BoatButton");
    EXPECT_FALSE(button.ActiveSelf());
    // A press 0.2 s before reaching the pier is forgotten.
    Switch().PressButton();
    Run(0.2);
    Body().SetPosition({0, 2.2f, -18.5f});
    // The body was placed by hand, so the pier needs some frames to notice it.
    Run(0.3);
    EXPECT_TRUE(Switch().pierIsNear);
    EXPECT_TRUE(button.ActiveSelf());
    // Had the early press been kept, the player would have boarded on reaching the pier and the
    // walker would be off.
    EXPECT_TRUE(Walker().IsEnabled());
    // The label offers "get into the boat" here and "leave the boat" once aboard.
    EXPECT_EQ(Label(), "сесть в лодку");

    Switch().PressButton();
    Frame();
    EXPECT_FALSE(Walker().IsEnabled());
    EXPECT_TRUE(Get<BoatController>("Boat").IsEnabled());
    EXPECT_EQ(Label(), "покинуть лодку");
    EXPECT_EQ(Body().Parent(), &Obj("Boat").GetTransform());
    EXPECT_NEAR(glm::distance(Body().Position(), Obj("Boat/Seat").GetTransform().Position()), 0,
                0.01f);
    // Gravity and forces don't move a kinematic body, so the player keeps to the seat as the
    // boat's child.
    EXPECT_TRUE(Walker().rb->IsKinematic());
    EXPECT_EQ(Get<MoveCamera>("CameraHolder").currentMode, MoveCamera::UpdateMode::PhysicsStep);
    EXPECT_FALSE(Obj("Canvas").FindChild("Joystick")->ActiveSelf());
    EXPECT_FALSE(Obj("Canvas").FindChild("JumpButton")->ActiveSelf());
    for (const char* b : {"BoatUp", "BoatDown", "BoatLeft", "BoatRight"})
        EXPECT_TRUE(Obj("Canvas").FindChild(b)->ActiveSelf()) << b;
    Run(0.5);
    EXPECT_NEAR(glm::distance(Body().Position(), Obj("Boat/Seat").GetTransform().Position()), 0,
                0.01f);

    // Sailed to the far pier: leaving lands on its landing point.
    Obj("Boat").GetTransform().SetPosition({3, 0, 15});
    // Only the boat was moved; the seated player came along as its child.
    Run(0.3);
    ASSERT_TRUE(Switch().pierIsNear);
    Switch().PressButton();
    Frame();
    EXPECT_TRUE(Walker().IsEnabled());
    EXPECT_FALSE(Get<BoatController>("Boat").IsEnabled());
    // Without a parent again, the player no longer follows the boat.
    EXPECT_EQ(Body().Parent(), nullptr);
    EXPECT_NEAR(
        glm::distance(Body().Position(), Pier("2").FindChild("Landing")->GetTransform().Position()),
        0, 0.01f);
    EXPECT_FALSE(Walker().rb->IsKinematic());
    EXPECT_EQ(Get<MoveCamera>("CameraHolder").currentMode, MoveCamera::UpdateMode::AfterFrame);
    EXPECT_TRUE(Obj("Canvas").FindChild("Joystick")->ActiveSelf());
    EXPECT_FALSE(Obj("Canvas").FindChild("BoatUp")->ActiveSelf());
    EXPECT_EQ(Label(), "сесть в лодку");
    Run(1);
    EXPECT_NEAR(Body().Position().z, 19, 0.3f);  // standing on the pier
}

TEST_F(SeaScene, ARemovedPierIsHiddenAndTakesTheButtonWithIt) {
    store->SetString("Pier2", "false");
    Start();
    EXPECT_FALSE(Pier("2").ActiveSelf());
    EXPECT_TRUE(Pier("1").ActiveSelf());
    Body().SetPosition({0, 2.2f, -18.5f});
    Run(0.3);
    SceneObject& button = *Obj("Canvas").FindChild("BoatButton");
    // The button must be showing first, or finding it hidden below would prove nothing.
    ASSERT_TRUE(button.ActiveSelf());
    ::Pier& first = *Pier("1").GetComponent<::Pier>();
    first.presence = "false";
    first.SavePresence();
    // No frame runs after SavePresence, so the button, the near flag, the pier and the store must
    // all have changed within that call.
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_FALSE(Switch().pierIsNear);
    EXPECT_FALSE(Pier("1").ActiveSelf());
    EXPECT_EQ(store->GetString("Pier1"), "false");
    // A value other than the two words leaves the pier as it is.
    ::Pier& second = *Pier("2").GetComponent<::Pier>();
    second.presence = "maybe";
    second.CheckPresence();
    EXPECT_FALSE(Pier("2").ActiveSelf());
    // Removal can be undone: the word "true" shows a hidden pier again.
    second.presence = "true";
    second.SavePresence();
    EXPECT_TRUE(Pier("2").ActiveSelf());
}

TEST(SeaScript, BoardDriveWithTheButtonsLeaveAtTheOtherPierAndDrownInDangerousWater) {
    const std::filesystem::path dir = MakeTempDir("isle-sea-script");
    {
        // The block lets go of this store before the run opens the same folder.
        auto seeded = PrefsStore::Open(dir / "data" / PrefsStore::fileName);
        seeded->SetFloat("x", 0);
        seeded->SetFloat("y", 2.2f);
        seeded->SetFloat("z", -26);
    }
    RunOptions o;
    o.headless = true;
    o.scene = "Sea";
    o.scriptFile = std::string(ISLE_SOURCE_DIR) + "/tests/playthrough/sea-boat.txt";
    o.dataDir = (dir / "data").string();
    o.traceFile = (dir / "run.trace").string();
    Log::SetStderrEnabled(false);
    ASSERT_EQ(Runner::RunHeadless(o, [](World& w) { SetUpGame(w); }), 0);
    Log::SetStderrEnabled(true);
    std::ifstream in(o.traceFile);
    std::stringstream s;
    s << in.rdbuf();
    const std::string trace = s.str();
    // Each search starts from the previous find, so the order counts: with boarding at 100 and
    // leaving at 900, a death at 400 is not accepted.
    const size_t boarded = trace.find("the player boards the boat");
    ASSERT_NE(boarded, std::string::npos) << trace;
    const size_t left = trace.find("leaves the boat at '2'", boarded);
    ASSERT_NE(left, std::string::npos) << trace;
    const size_t died = trace.find("The player died", left);
    ASSERT_NE(died, std::string::npos) << trace;
    EXPECT_NE(trace.find("ending in the scene Sea", died), std::string::npos) << trace;
    // A failed ASSERT returns before this, which leaves the trace on disk to read.
    std::filesystem::remove_all(dir);
}
