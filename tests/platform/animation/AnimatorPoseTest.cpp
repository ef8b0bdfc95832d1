/*
 * Runs an animator on a small gate and checks the poses it writes to the object and its child.
 * Each world frame of 0.1 s lets the animation system advance the state, take transitions whose
 * conditions hold and write the blended pose. The frame that takes a transition enters at time 0,
 * so expected values count only the frames after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/math/Quaternions.h"
#include "platform/scene/World.h"

namespace {

// A gate whose child "Wing" swings open about Y and whose own object rises, with a cross-fade
// back to closed.
constexpr const char* kGate = R"({
  "parameters": [{"name": "hasMushrooms", "type": "bool"}],
  "states": [
    {"name": "closed", "length": 1, "tracks": [{"path": "Wing", "rotation": [{"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "opening", "length": 1, "tracks": [
       {"path": "Wing", "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
       {"path": "", "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 2, 0]}]}]}],
  "transitions": [
    {"from": "closed", "to": "opening", "conditions": [{"parameter": "hasMushrooms", "mode": "true"}]},
    {"from": "opening", "to": "closed", "duration": 0.4, "conditions": [{"parameter": "hasMushrooms", "mode": "false"}]}]})";

class AnimatorPoseTest : public ::testing::Test {
protected:
    AnimatorPoseTest()
        : controller(AnimatorController::FromJson(nlohmann::json::parse(kGate), "gate.json")),
          gate(world.CreateObject("Gate")),
          wing(world.CreateObject("Wing", &gate)) {
        RegisterAnimationTypes();
        world.AddSubsystem(std::make_unique<AnimationSystem>());
        animator = &gate.AddComponent<Animator>();
        // The animator is handed a plain pointer; the fixture keeps the controller alive while
        // frames run.
        animator->SetController(controller.get());
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.1);
    }
    float WingYaw() const { return QuaternionToEuler(wing.GetTransform().LocalRotation()).y; }

    // Declared first because gate and wing are references to objects made by this world, and
    // members are initialised in this order.
    World world;
    std::unique_ptr<AnimatorController> controller;
    SceneObject& gate;
    SceneObject& wing;
    Animator* animator = nullptr;
};

TEST_F(AnimatorPoseTest, TracksMoveTheObjectAndItsChildBetweenKeys) {
    Run(1);
    animator->SetBool("hasMushrooms", true);
    Run(1);  // enters "opening" at 0
    Run(3);
    // After 0.3 s the wing has turned 0.3 of 90 degrees. The gate's own track ends at 0.5 s, so it
    // has risen 0.3 / 0.5 of 2, which is 1.2.
    EXPECT_NEAR(WingYaw(), 27.0f, 1e-3f);
    EXPECT_NEAR(gate.GetTransform().LocalPosition().y, 1.2f, 1e-5f);
    Run(10);
    EXPECT_NEAR(WingYaw(), 90.0f, 1e-3f) << "a state that does not loop holds its last pose";
    EXPECT_NEAR(gate.GetTransform().LocalPosition().y, 2.0f, 1e-5f);
}

TEST_F(AnimatorPoseTest, CrossFadeBlendsTheTwoPosesOverItsDuration) {
    animator->SetBool("hasMushrooms", true);
    // Long enough to pass the 1 s length, so the fade starts from a wing resting at 90 degrees.
    Run(12);
    animator->SetBool("hasMushrooms", false);
    Run(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "opening") << "the state being left stays current";
    EXPECT_EQ(animator->GetNextStateName(), "closed");
    Run(1);  // a quarter of the way from 90 to 0; the position is not animated by "closed" and
             // stays
    EXPECT_NEAR(WingYaw(), 67.5f, 1e-2f);
    EXPECT_NEAR(gate.GetTransform().LocalPosition().y, 2.0f, 1e-5f);
    // Three more frames complete the 0.4 s fade.
    Run(3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "closed");
    EXPECT_NEAR(WingYaw(), 0.0f, 1e-3f);
}

TEST_F(AnimatorPoseTest, AnObjectAtRestIsNotTouched) {
    Run(2);
    // Taken after the first frames, which may still write the starting pose.
    const uint32_t version = wing.GetTransform().Version();
    Run(5);
    EXPECT_EQ(wing.GetTransform().Version(), version)
        << "writing an unchanged pose would wake physics";
}

TEST_F(AnimatorPoseTest, DeactivationKeepsTheStateAndParameters) {
    animator->SetBool("hasMushrooms", true);
    Run(3);
    gate.SetActive(false);
    Run(5);
    gate.SetActive(true);
    EXPECT_TRUE(animator->IsInState("opening"));
    // The first of the three frames enters the state and the other two bring it to 0.2 of its 1 s
    // length. The five frames spent inactive add nothing.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.2f, 1e-5f);
    EXPECT_TRUE(animator->GetBool("hasMushrooms"));
}

}  // namespace
