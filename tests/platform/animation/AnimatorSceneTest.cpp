/*
 * Checks animators together with the scene around them: controllers loaded from asset files,
 * events that call methods on other components, and tracks that move children. Methods are found
 * by their reflected names, so the component types must be registered before a scene that names
 * them is built. A mismatch between controller and object is returned as a scene error at load, or
 * logged on start when the animator was made by code.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../media/SceneJson.h"
#include "../media/TempAssets.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/scene/Reflector.h"

namespace {

// Stands in for a game component that events call. Only methods named in Reflect can be reached by
// an event; Aim does nothing and is there for its float parameter.
class SparkGun : public Component {
public:
    static void Reflect(Reflector<SparkGun>& r) {
        r.Method("SpawnSparks", &SparkGun::SpawnSparks).Method("Aim", &SparkGun::Aim);
    }
    void SpawnSparks() { ++shots; }
    void Aim(float) {}
    int shots = 0;
};

class AnimatorSceneTest : public ::testing::Test {
protected:
    AnimatorSceneTest() {
        RegisterAnimationTypes();
        RegisterType<SparkGun>("SparkGun");
        world.AddSubsystem(std::make_unique<AnimationSystem>());
        // The state "attack" needs both a component with SpawnSparks and a child called Barrel;
        // tests leave these out to provoke errors.
        assets.Write("animators/weapon.json", std::string(R"({
          "parameters": [{"name": "isAttacking", "type": "trigger"}],
          "states": [{"name": "idle"}, {"name": "attack", "length": 0.5, "events": [{"time": 0.2, "method": "SpawnSparks"}],
                      "tracks": [{"path": "Barrel", "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, -1]}]}]}],
          "transitions": [{"from": "idle", "to": "attack", "conditions": [{"parameter": "isAttacking"}]},
                          {"from": "attack", "to": "idle", "exitTime": 1}]})"));
    }
    // Builds a scene with one object, Weapon, from the given component and child lists, and
    // returns the errors found instead of throwing.
    std::vector<ContentError> Load(const std::string& components,
                                   const std::string& children = "[]") {
        return BuildScene(
            world, nlohmann::json::parse(R"({"objects": [{"name": "Weapon", "components": )" +
                                         components + R"(, "children": )" + children + "}]}"));
    }
    TempAssets assets;
    World world;
};

TEST_F(AnimatorSceneTest, SceneAnimatorFiresEventsOnAComponentListedAfterIt) {
    // The Animator stands before the SparkGun, so the check of event methods has to wait until all
    // components of the object exist.
    auto errors = Load(R"([{"type": "Animator", "controller": "animators/weapon.json", "speed": 1},
                           {"type": "SparkGun"}])",
                       R"([{"name": "Barrel"}])");
    ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
    SceneObject* weapon = world.Find("Weapon");
    auto* animator = weapon->GetComponent<Animator>();
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
    animator->SetTrigger("isAttacking");
    // One frame to enter "attack" and three to play 0.3 s of it: past the event at 0.2 s, which
    // fires once, and before the exit at 0.5 s. The barrel is then at about -0.6.
    for (int i = 0; i < 4; ++i) world.Frame(0.1);
    EXPECT_EQ(weapon->GetComponent<SparkGun>()->shots, 1);
    EXPECT_LT(weapon->FindChild("Barrel")->GetTransform().LocalPosition().z, -0.3f);
}

TEST_F(AnimatorSceneTest, MissingControllerFileIsAnErrorNamingIt) {
    auto errors = Load(R"([{"type": "Animator", "controller": "animators/gone.json"}])");
    ASSERT_EQ(errors.size(), 1u);
    // The place is the property in the scene that names the file; the file itself is named in the
    // reason.
    EXPECT_EQ(errors[0].place, "/objects/0/components/0/controller");
    EXPECT_NE(errors[0].reason.find("assets/animators/gone.json"), std::string::npos)
        << errors[0].ToString();
}

TEST_F(AnimatorSceneTest, EventMethodsAndTrackPathsTheObjectLacksAreReportedAtLoad) {
    // Without a SparkGun and a Barrel two things are missing, and both are told in the one error
    // for this property.
    auto errors = Load(R"([{"type": "Animator", "controller": "animators/weapon.json"}])");
    ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
    EXPECT_EQ(errors[0].file, "test.json");
    EXPECT_EQ(errors[0].place, "/objects/0/components/0/controller");
    EXPECT_NE(errors[0].reason.find("'SpawnSparks', which no component of 'Weapon' has"),
              std::string::npos)
        << errors[0].reason;
    EXPECT_NE(errors[0].reason.find("track for 'Barrel'"), std::string::npos) << errors[0].reason;
}

TEST_F(AnimatorSceneTest, AnEventArgumentTheMethodCannotTakeIsReportedAtLoad) {
    // Three events, two of them wrong: a string does not fit Aim's float, an int does, and
    // SpawnSparks takes no argument at all.
    assets.Write("animators/aim.json", std::string(R"({"states": [{"name": "a", "events": [
        {"time": 0, "method": "Aim", "argument": "left"}, {"time": 0, "method": "Aim", "argument": 2},
        {"time": 0, "method": "SpawnSparks", "argument": true}]}]})"));
    auto errors =
        Load(R"([{"type": "SparkGun"}, {"type": "Animator", "controller": "animators/aim.json"}])");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].reason.find("passing a string to 'Aim'"), std::string::npos)
        << errors[0].reason;
    EXPECT_NE(errors[0].reason.find("passing a bool to 'SpawnSparks'"), std::string::npos)
        << errors[0].reason;
    EXPECT_EQ(errors[0].reason.find("passing an int"), std::string::npos)
        << "an int fits a float parameter";
}

TEST_F(AnimatorSceneTest, AnimatorMadeByCodeReportsMissingMethodsWhenItStarts) {
    std::vector<std::string> logged;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) logged.emplace_back(text);
    });
    SceneObject& o = world.CreateObject("Weapon");
    o.AddComponent<Animator>().SetController(
        &Assets::Load<AnimatorController>("animators/weapon.json"));
    // No scene load checks this animator, so the missing parts come out when the first frame
    // starts it.
    world.Frame(0.1);
    Log::RemoveSink(sink);
    // The missing method and the missing child are logged as separate entries here, not joined
    // into one as at scene load.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("SpawnSparks"), std::string::npos);
}

}  // namespace
