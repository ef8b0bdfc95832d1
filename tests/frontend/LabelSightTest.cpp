#include "frontend/LabelSight.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsTestWorld.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace {

// A sign 5 m ahead of an eye at the origin looking along +z: a board with a label on it.
class LabelSightTest : public PhysicsTestWorld {
protected:
    LabelSightTest() {
        RegisterUiTypes();
        SceneObject& sign = Box("Sign", glm::vec3(0, 0, 5.1f), glm::vec3(2, 1, 0.1f));
        SceneObject& text = world.CreateObject("Text", &sign);
        text.GetTransform().SetPosition(glm::vec3(0, 0, 5));
        text.GetTransform().SetLocalScale(glm::vec3(0.01f));
        text.AddComponent<RectTransform>().sizeDelta = glm::vec2(200, 100);
        label = &text.AddComponent<Canvas>();
        label->renderMode = CanvasRenderMode::WorldSpace;
    }
    Canvas* label = nullptr;
};

TEST_F(LabelSightTest, ASolidColliderBetweenHidesTheLabelItsOwnAndTheRestDoNot) {
    EXPECT_FLOAT_EQ(LabelSight::Of(*label, glm::vec3(0)), 1.0f) << "its own board";
    Box("Mist", glm::vec3(0, 0, 2), glm::vec3(3), true);
    Box("Player", glm::vec3(0, 0, 3.5f)).SetTag("Player");
    EXPECT_FALSE(LabelSight::Blocked(*label, glm::vec3(0))) << "a trigger and the player";
    Box("Wall", glm::vec3(0, 0, 4.4f), glm::vec3(4, 4, 0.2f));
    EXPECT_TRUE(LabelSight::Blocked(*label, glm::vec3(0)));
    EXPECT_EQ(LabelSight::Of(*label, glm::vec3(0)), 0.0f);
    EXPECT_FALSE(LabelSight::Blocked(*label, glm::vec3(0, 0, 4.6f))) << "an eye past the wall";
}

TEST_F(LabelSightTest, ALabelSeenFromBehindOrEdgeOnIsNotDrawn) {
    EXPECT_EQ(LabelSight::Of(*label, glm::vec3(0, 0, 10)), 0.0f) << "from behind its board";
    label->GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    EXPECT_EQ(LabelSight::Of(*label, glm::vec3(0)), 0.0f) << "turned away";
    label->GetTransform().SetRotation(glm::angleAxis(glm::radians(88.0f), glm::vec3(0, 1, 0)));
    EXPECT_EQ(LabelSight::Of(*label, glm::vec3(0)), 0.0f) << "edge-on";
    label->GetTransform().SetRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0)));
    const float oblique = LabelSight::Of(*label, glm::vec3(0));
    EXPECT_GT(oblique, 0.0f);
    EXPECT_LT(oblique, 1.0f) << "fading as it turns";
}

// A trunk or a wall in front of part of the sign hides only that part: the label fades by how
// much of it is in sight, where testing its centre alone hid it whole as the centre was
// crossed and showed it whole a step aside.
TEST_F(LabelSightTest, APartlyHiddenLabelFadesByTheShareOfItInSight) {
    struct Case {
        const char* what;
        float x, width;  // of a 4 m tall post 0.6 m in front of the sign
        float inSight;
    };
    const Case cases[] = {
        {"a trunk before its centre", 0.0f, 0.3f, 0.8f},
        {"a post before its left end", -0.75f, 0.5f, 0.6f},
        {"a wall before all but its right end", -0.4f, 1.4f, 0.4f},
        {"a wall before all of it", 0.0f, 2.4f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& post = Box("Post", glm::vec3(c.x, 0, 4.4f), glm::vec3(c.width, 4, 0.2f));
        EXPECT_NEAR(LabelSight::InSight(*label, glm::vec3(0)), c.inSight, 1e-5f);
        EXPECT_NEAR(LabelSight::Of(*label, glm::vec3(0)), c.inSight, 1e-5f) << "facing the eye";
        world.Destroy(post);
        Steps(1);
    }
}

}  // namespace
