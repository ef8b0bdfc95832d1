/*
 * Checks how anchors, pivot, position and size combine into a rectangle, and how a canvas maps its
 * units to the screen or the world. The expected numbers have y growing upwards and give a
 * rectangle as its lowest corner and its size. The tests write layout fields and read GetRect
 * straight after, with no frame in between, so the result has to follow the fields as they stand
 * at the call.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {
class RectTransformTest : public UiFixture {};
}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = MakeRect(canvas, "Panel", {100, 50}, {400, 300});

    // Centred in the panel, 20 to the right of its centre.
    RectTransform& centred = world.CreateObject("Centred", &panel).AddComponent<RectTransform>();
    centred.anchoredPosition = {20, 0};
    centred.sizeDelta = {100, 40};
    EXPECT_EQ(centred.GetRect(), (Rect{{100 + 200 + 20 - 50, 50 + 150 - 20}, {100, 40}}));

    // Stretched over the panel's top half with 10 inset on every side.
    RectTransform& band = world.CreateObject("Band", &panel).AddComponent<RectTransform>();
    // The anchors span x 100 to 500 and y 200 to 350. With the anchors apart, sizeDelta is added
    // to that span: 400 - 20 = 380 wide and 150 - 20 = 130 high.
    band.anchorMin = {0, 0.5f};
    band.anchorMax = {1, 1};
    band.sizeDelta = {-20, -20};
    EXPECT_EQ(band.GetRect(), (Rect{{110, 210}, {380, 130}}));

    // Pinned to the top-right corner by its own top-right corner.
    RectTransform& corner = world.CreateObject("Corner", &panel).AddComponent<RectTransform>();
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.anchoredPosition = {-5, -5};
    corner.sizeDelta = {30, 30};
    EXPECT_EQ(corner.GetRect(), (Rect{{465, 315}, {30, 30}}));
}

TEST_F(RectTransformTest, EdgeInsetsAndSizesKeepTheirMeaningForAnyPivot) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = MakeRect(canvas, "Panel", {0, 0}, {200, 100});
    RectTransform& child = world.CreateObject("Child", &panel).AddComponent<RectTransform>();
    child.pivot = {0.3f, 0.8f};
    // Top edge at 100 - 10 = 90, so the bottom is at 60; right edge at 200 - 5 = 195, so the left
    // is at 145. The uneven pivot must not shift either.
    child.SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 30);
    child.SetInsetAndSizeFromParentEdge(RectEdge::Right, 5, 50);
    EXPECT_EQ(child.GetRect(), (Rect{{145, 60}, {50, 30}}));
    child.SetSizeWithCurrentAnchors(0, 80);
    EXPECT_FLOAT_EQ(child.GetRect().size.x, 80.0f);
}

TEST_F(RectTransformTest, ReferenceResolutionScalesTheCanvasToTheScreen) {
    input.SetScreenSize(960, 1080);
    input.BeginFrame(0.0f);
    UseInput();
    Canvas& canvas = *MakeCanvas().GetComponent<Canvas>();
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 0.0f;  // follow the width: half as wide, half the scale
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas.CanvasRect(), (Rect{{0, 0}, {1920, 2160}}));
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    // The two scales, 0.5 by width and 1 by height, blend as a geometric mean: sqrt(0.5 * 1) =
    // 0.7071, where a plain average would give 0.75.
    canvas.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas.ScaleFactor(), 0.70710678f, 1e-6f);
    canvas.screenMatchMode = ScreenMatchMode::Expand;  // the short way: at least 1920 × 1080
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    canvas.screenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    canvas.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    canvas.matchWidthOrHeight = 0.0f;
    RectTransform& button =
        Place(world.CreateObject("Button", &canvas.GetObject()), {100, 100}, {200, 100});
    EXPECT_TRUE(button.ContainsScreenPoint({60, 60}));    // canvas (120, 120)
    EXPECT_FALSE(button.ContainsScreenPoint({160, 60}));  // canvas (320, 120)
}

TEST_F(RectTransformTest, WorldSpaceCanvasPlacesItsPointsInTheWorld) {
    SceneObject& sign = world.CreateObject("Sign");
    Canvas& canvas = sign.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    RectTransform& area = sign.AddComponent<RectTransform>();
    area.sizeDelta = {200, 100};
    sign.GetTransform().SetPosition({10, 2, 5});
    sign.GetTransform().SetLocalScale(Vector3(0.01f));

    EXPECT_EQ(area.GetRect(), (Rect{{-100, -50}, {200, 100}}));
    // The corner (100, 50) is scaled by 0.01 to (1, 0.5), then moved by the sign's position (10,
    // 2, 5).
    const Vector3 corner = canvas.CanvasToWorld(area.GetRect().Max());
    EXPECT_NEAR(corner.x, 11.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.5f, 1e-5f);
    EXPECT_NEAR(corner.z, 5.0f, 1e-5f);
}
