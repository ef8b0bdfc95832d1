/*
 * Loads scenes and a template from a folder of test assets and checks that the objects built from
 * them carry the values in the files, from widget settings and layout to camera, material and
 * outline. Most tests begin with Load, which fills the world and finds the listener that records
 * calls from events wired in the scene. Widgets are then worked by path through the script handler
 * or by pointer presses, and the calls are compared in order. The last test skips Load and
 * compares the problems reported for a faulty scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Listener.h"
#include "UiFixture.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Outline.h"
#include "platform/graphics/PostProcessLayer.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/WidgetScriptHandler.h"

namespace {

class WidgetSceneFileTest : public UiFixture {
protected:
    // The initialiser list keeps the old root before the body replaces it. The settings are reset
    // only once the new root is in place.
    WidgetSceneFileTest() : saved(Assets::Root()) {
        RegisterGraphicsTypes();
        Assets::SetRoot(std::filesystem::path(ISLE_TEST_DIR) / "ui/fixtures/assets");
        ProjectSettings::Reset();
    }
    // The asset root and project settings are global, so they are put back here; otherwise the
    // next test in the same process would start with this folder.
    ~WidgetSceneFileTest() override {
        Assets::SetRoot(saved);
        ProjectSettings::Reset();
    }
    // Must run before a test touches the scene or `listener`. ASSERT needs a void function, and a
    // failure leaves only this one, not the calling test.
    void Load() {
        ASSERT_TRUE(world.Scenes().LoadSceneNow("Widgets"));
        listener = world.FindObjectOfType<Listener>();
        ASSERT_NE(listener, nullptr);
    }
    template <class T>
    T& At(const char* path) {
        // A function that returns a value cannot use ASSERT, so a missing object or component is
        // recorded with EXPECT, together with its path.
        SceneObject* o = world.Find(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    std::filesystem::path saved;
    // Null until Load finds it in the scene.
    Listener* listener = nullptr;
    WidgetScriptHandler script;
};

}  // namespace

TEST_F(WidgetSceneFileTest, WidgetsAndTheirWiredEventsComeFromTheScene) {
    Load();
    // The title has to be checked before the click below, which removes it from the scene.
    EXPECT_EQ(At<Text>("Canvas/Panel/Title").PlainText(), "Gribman: Привет");
    EXPECT_FLOAT_EQ(At<Text>("Canvas/Panel/Title").Runs()[0].color.g, 136.0f / 255.0f);
    const Image& panel = At<Image>("Canvas/Panel");
    EXPECT_FLOAT_EQ(panel.color.a, 0.5f);
    ASSERT_TRUE(panel.sprite);
    EXPECT_EQ(panel.sprite.asset->Width(), 3);
    EXPECT_EQ(panel.sprite.asset->Height(), 2);

    EXPECT_TRUE(script.Click("Canvas/Panel/Go"));
    EXPECT_EQ(world.Find("Canvas/Panel/Title"), nullptr);  // the button's second listener

    Slider& slider = At<Slider>("Canvas/Panel/Sensitivity");
    EXPECT_FLOAT_EQ(slider.Value(), 250);
    // The slider keeps whole numbers here: 300.4 goes in and the listener receives 300.
    EXPECT_TRUE(script.SetSlider("Canvas/Panel/Sensitivity", 300.4f));

    Dropdown& quality = At<Dropdown>("Canvas/Panel/Quality");
    EXPECT_EQ(quality.Value(), 1);
    EXPECT_EQ(quality.captionText->GetText(), "High");
    EXPECT_TRUE(script.PickDropdown("Canvas/Panel/Quality", 0));

    EXPECT_TRUE(script.Type("Canvas/Panel/Code", "QUILTMAZE and more"));
    EXPECT_TRUE(script.Submit("Canvas/Panel/Code"));

    // Calls from all the widgets land in one list, so this checks their order as well as their
    // arguments. The pick of option 0 arrives as 0, and of the typed text only the first nine
    // characters are submitted.
    EXPECT_EQ(listener->calls,
              (std::vector<std::string>{"Hit", "TakeFloat 300.000000", "Hit", "TakeInt 7", "Hit",
                                        "TakeInt 0", "TakeText QUILTMAZE"}));
}

TEST_F(WidgetSceneFileTest, LayoutJoystickAndWorldLabelFromTheScene) {
    Load();
    // The layout group places its children during a frame, so the rectangles below are read only
    // after one has run.
    Frame();
    // Padding 20 at the top, the title at its element's 40, the button under it after 5.
    const Rect title = At<RectTransform>("Canvas/Panel/Title").GetRect();
    // y grows upwards: the top edge is 1080 - 20 = 1060, and a height of 40 puts the bottom at
    // 1020. The width is 1920 less 10 on the left.
    EXPECT_EQ(title, (Rect{{10, 1080 - 60}, {1910, 40}}));
    EXPECT_FLOAT_EQ(At<RectTransform>("Canvas/Panel/Go").GetRect().Max().y, 1080 - 65);

    Joystick& stick = At<Joystick>("Canvas/Stick");
    EXPECT_EQ(stick.mode, JoystickMode::Floating);
    stick.SetScriptedInput({0.05f, 0.0f});
    EXPECT_EQ(stick.Direction(), Vector2(0.0f));  // inside the dead zone
    stick.SetScriptedInput({0.9f, 0.3f});
    EXPECT_EQ(stick.Horizontal(), 1.0f);  // snapped
    // Snapping changes the reported axis, not the picture: the handle stays at the raw 0.9 * 150 =
    // 135 while Horizontal gives 1.
    EXPECT_FLOAT_EQ(stick.handle->anchoredPosition.x, 0.9f * 150);

    const Canvas& sign = At<Canvas>("Sign");
    EXPECT_EQ(sign.renderMode, CanvasRenderMode::WorldSpace);
    const Vector3 corner = sign.CanvasToWorld(At<RectTransform>("Sign").GetRect().min);
    EXPECT_NEAR(corner.x, 1.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.5f, 1e-5f);
}

TEST_F(WidgetSceneFileTest, CameraRendererAndEffectsFromTheScene) {
    Load();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 40);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    // Being disabled in the scene does not drop the component: it is still created and found, only
    // switched off.
    EXPECT_FALSE(camera->GetComponent<PostProcessLayer>()->IsEnabled());

    Renderer& lamp = At<Renderer>("Lamp");
    ASSERT_TRUE(lamp.material);
    EXPECT_EQ(lamp.material.asset->Name(), "glass");
    EXPECT_EQ(lamp.material.asset->texture, "frost");
    EXPECT_EQ(lamp.material.asset->shader, "Transparent");
    // Alpha is stored as an 8-bit step, so half is 128 / 255, about 0.502, and a comparison with
    // 0.5 would fail.
    EXPECT_FLOAT_EQ(lamp.material.asset->color.a, 128.0f / 255.0f);
    const Outline& outline = At<Outline>("Lamp");
    EXPECT_FALSE(outline.IsEnabled());
    EXPECT_FLOAT_EQ(outline.outlineColor.g, 215.0f / 255.0f);
    EXPECT_FLOAT_EQ(outline.outlineWidth, 3);
}

TEST_F(WidgetSceneFileTest, AnswerButtonsClonedFromATemplateCallOnlyTheirOwnAction) {
    Load();
    SceneObject& container = *world.Find("Canvas/Panel");
    const Template& answer = Assets::Load<Template>("Answer");
    std::vector<int> chosen;
    std::vector<Listener*> templateListeners;
    for (int i = 0; i < 3; ++i) {
        SceneObject* clone = Clone(answer, Vector3(0.0f), Quaternion(1, 0, 0, 0), &container);
        ASSERT_NE(clone, nullptr);
        clone->FindChild("Text")->GetComponent<Text>()->SetText("answer " + std::to_string(i));
        clone->SetActive(true);
        Button& button = *clone->GetComponent<Button>();
        // A fresh event drops the listeners the clone brought from the template. Without this a
        // press would also reach the clone's own Listener, whose call list must stay empty.
        button.onClick = SceneEvent{};
        // `i` is captured by value so that each button keeps its own number; `chosen` is shared by
        // all three.
        button.onClick.AddListener([&chosen, i] { chosen.push_back(i); });
        templateListeners.push_back(clone->GetComponent<Listener>());
    }
    Frame();  // the panel's layout stacks them under the other widgets
    // The panel also holds the scene's own button, so the clones are picked out by name. They are
    // collected in child order, which is the order of creation, so index i matches answer i.
    std::vector<Button*> buttons;
    for (const Transform* t : container.GetTransform().Children())
        if (auto* b = t->GetObject().GetComponent<Button>(); b && t->GetObject().Name() == "Answer")
            buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 3u);
    // Pressing out of creation order shows that each button reports its own number and not merely
    // its turn.
    for (int i : {2, 0, 1}) {
        const Vector2 centre =
            buttons[static_cast<size_t>(i)]->GetRectTransform()->GetRect().Center();
        // Press and release at the same point make a click. The button is found by position, so
        // this relies on the layout having spread the clones apart.
        ui->PointerDown(0, centre);
        ui->PointerUp(0, centre);
    }
    EXPECT_EQ(chosen, (std::vector<int>{2, 0, 1}));
    for (const Listener* l : templateListeners) EXPECT_TRUE(l->calls.empty());
    EXPECT_GT(buttons[0]->GetRectTransform()->GetRect().min.y,
              buttons[1]->GetRectTransform()->GetRect().min.y);
}

TEST_F(WidgetSceneFileTest, BadWidgetContentIsReportedWithFileAndPlace) {
    std::vector<std::string> problems;
    for (const ContentError& e : SceneManager::CheckScene(world, "Broken"))
        problems.push_back(e.ToString());
    const std::string file = "assets/scenes/Broken.json: /objects/1";
    // Each entry gives the scene file, the place within it by zero-based indices, and the reason;
    // a bad asset adds its own file and place. The order counts too: the two event problems, in
    // children 3 and 4, come after those of children 5 and 6.
    const std::vector<std::string> expected{
        file + "/components/0/renderMode: expected one of ScreenSpace, WorldSpace",
        file +
            "/children/0/components/0/color: expected a colour like \"#RRGGBB\", \"#RRGGBBAA\" or "
            "a colour name",
        file +
            "/children/1/components/0/sprite: sprite 'missing': assets/sprites/missing.png: /: "
            "cannot be read",
        file +
            "/children/2/components/0/sprite: sprite 'notpng': assets/sprites/notpng.png: /: not a "
            "PNG picture",
        file + "/children/5/components/0/padding/middle: unknown edge",
        file +
            "/children/6/components/0/material: material 'nope': assets/materials/nope.json: /: no "
            "such material file",
        file + "/children/3/components/0/onValueChanged/0: the method takes a string",
        file + "/children/4/components/0/onValueChanged/0: the method takes an int",
    };
    EXPECT_EQ(problems, expected);
}
