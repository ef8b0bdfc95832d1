/*
 * Checks how Camera picks the main camera and converts between screen points and world rays.
 * Screen points are in pixels from the bottom-left corner, and the camera looks along +z when
 * unturned. Tests that set no Input rely on the default 1920 by 1080 screen, so the fixture clears
 * the current Input after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/math/Quaternions.h"
#include "platform/scene/World.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { RegisterGraphicsTypes(); }
    // A test may point Input at an InputState on its own stack, which is gone by now; leaving it
    // set would hand the next test a dangling pointer.
    ~CameraTest() override { Input::SetCurrent(nullptr); }

    Camera& MakeCamera(const std::string& name, const std::string& tag = "MainCamera") {
        SceneObject& o = world.CreateObject(name);
        o.SetTag(tag);
        return o.AddComponent<Camera>();
    }

    World world;
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

}  // namespace

// Each camera made before Player fails one condition: Minimap lacks the tag and Off is disabled.
// Deactivating Player's object, not its component, must also pass the choice on to Spare.
TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("Minimap", "Untagged");
    MakeCamera("Off").SetEnabled(false);
    Camera& player = MakeCamera("Player");
    Camera& spare = MakeCamera("Spare");
    EXPECT_EQ(Camera::Main(), &player);
    player.GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &spare);
}

TEST_F(CameraTest, RayThroughAScreenPointStartsOnTheNearPlane) {
    Camera& camera = MakeCamera("Camera");
    camera.GetTransform().SetPosition({1, 2, 3});
    // Half of the default 60-degree vertical field of view; the horizontal extent is this times
    // the aspect.
    const float tan30 = std::tan(glm::radians(30.0f));
    const float aspect = 1920.0f / 1080.0f;

    const Ray centre = camera.ScreenPointToRay({960, 540});
    ExpectNear(centre.origin, {1, 2, 3.3f}, "centre origin");
    ExpectNear(centre.direction, {0, 0, 1}, "centre");
    ExpectNear(camera.ScreenPointToRay({960, 1080}).direction, glm::normalize(Vector3(0, tan30, 1)),
               "top edge");
    ExpectNear(camera.ScreenPointToRay({0, 0}).direction,
               glm::normalize(Vector3(-tan30 * aspect, -tan30, 1)), "bottom-left corner");
    // The near plane lies 0.3 ahead measured along the view axis, not along the ray, so the offset
    // scales a vector whose z is 1. Here the origin is about (1.31, 2.17, 3.3).
    const Ray corner = camera.ScreenPointToRay({1920, 1080});
    ExpectNear(corner.origin, Vector3(1, 2, 3) + 0.3f * Vector3(tan30 * aspect, tan30, 1),
               "corner origin");
}

TEST_F(CameraTest, RayTurnsWithTheCamera) {
    Camera& camera = MakeCamera("Camera");
    camera.GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(camera.ScreenPointToRay({960, 540}).direction, {1, 0, 0}, "turned right");
    camera.GetTransform().SetEulerAngles({10, 0, 0});  // a positive pitch looks down
    ExpectNear(camera.ScreenPointToRay({960, 540}).direction,
               {0, -std::sin(glm::radians(10.0f)), std::cos(glm::radians(10.0f))}, "pitched");
}

TEST_F(CameraTest, WorldPointsShowWhereTheirRayCameFrom) {
    Camera& camera = MakeCamera("Camera");
    camera.GetTransform().SetPosition({5, 1, -2});
    camera.GetTransform().SetEulerAngles({-15, 40, 0});
    camera.fieldOfView = 75;
    // An off-centre point with a turned camera and another field of view, so a swapped axis or
    // sign would show up in the round trip.
    const Ray ray = camera.ScreenPointToRay({300, 700});
    const Vector3 screen = camera.WorldToScreenPoint(ray.GetPoint(25));
    EXPECT_NEAR(screen.x, 300, 1e-2f);
    EXPECT_NEAR(screen.y, 700, 1e-2f);
    EXPECT_GT(screen.z, 0);
    // A point behind the camera is told apart by its negative z.
    EXPECT_LT(
        camera.WorldToScreenPoint(Vector3(5, 1, -2) - 10.0f * camera.GetTransform().Forward()).z,
        0);
}

TEST_F(CameraTest, PixelSizeIsTheScreensOrTheDefault) {
    Camera& camera = MakeCamera("Camera");
    EXPECT_EQ(camera.PixelWidth(), 1920);
    EXPECT_EQ(camera.PixelHeight(), 1080);
    InputState input;
    input.SetScreenSize(800, 600);
    input.BeginFrame(0);
    Input::SetCurrent(&input);
    EXPECT_EQ(camera.PixelWidth(), 800);
    // The screen's right edge at the new aspect.
    const float tan30 = std::tan(glm::radians(30.0f));
    // Halfway up the screen y is zero, and x is tan30 × 800 / 600, about 0.77.
    ExpectNear(camera.ScreenPointToRay({800, 300}).direction,
               glm::normalize(Vector3(tan30 * 800 / 600, 0, 1)), "right edge");
}
