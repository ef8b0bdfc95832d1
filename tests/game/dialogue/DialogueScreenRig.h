#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DialogueTestSupport.h"
#include "dialogue/DialogueUIManager.h"
#include "game/GameTypes.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace dialogue_test {

// Counts the clicks of the listener that the answer template is wired with.
class TemplateClicks : public Component {
public:
    inline static int count = 0;
    void Hit() { ++count; }
    static void Reflect(Reflector<TemplateClicks>& r) { r.Method("Hit", &TemplateClicks::Hit); }
};

// An answer button as the screen expects it: a Button on the root (wired, in the template, to a
// listener of its own) and a child "Text" with a label. Inactive, as templates usually are.
inline constexpr const char* kAnswerTemplate = R"({
  "name": "Answer", "active": false,
  "components": [
    {"type": "RectTransform", "sizeDelta": [400, 60]},
    {"type": "Button", "onClick": [{"target": "", "method": "Hit"}]},
    {"type": "DialogueTestTemplateClicks"}
  ],
  "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]
})";

// A dialogue screen built in code: root "Screen" with the canvas object, text box, skip button,
// timer slider, portrait holders and the answer container, in a world of its own. The canvas
// object starts hidden, as between dialogues, unless `shown`.
class DialogueScreenRig {
public:
    DialogueScreenRig() {
        RegisterGameTypes();
        RegisterType<TemplateClicks>("DialogueTestTemplateClicks");
        TemplateClicks::count = 0;
        assets.Write("templates/Answer.json", kAnswerTemplate);
    }

    COLLOQUY::DialogueUIManager& MakeScreen(bool shown = false) {
        SceneObject& root = world.CreateObject("Screen");
        canvas = &world.CreateObject("DialogueCanvas", &root);
        SceneObject& box = world.CreateObject("TextBox", canvas);
        box.AddComponent<RectTransform>();
        textBox = &box.AddComponent<Text>();
        skip = &world.CreateObject("Skip", canvas);
        SceneObject& timer = world.CreateObject("Timer", canvas);
        timer.AddComponent<RectTransform>();
        slider = &timer.AddComponent<Slider>();
        left = &world.CreateObject("Left", canvas);
        right = &world.CreateObject("Right", canvas);
        container = &world.CreateObject("Answers", canvas);
        container->AddComponent<RectTransform>();
        canvas->SetActive(shown);

        // Made inactive and filled in before it is created, as a scene file would be.
        SceneObject& holder = world.CreateObject("ScreenManager", &root);
        holder.SetActive(false);
        auto& ui = holder.AddComponent<COLLOQUY::DialogueUIManager>();
        ui.dialogueCanvas = canvas;
        ui.textBox = textBox;
        ui.TimerSlider = slider;
        ui.SkipButton = skip;
        ui.SpriteLeft = left;
        ui.SpriteRight = right;
        ui.ButtonContainer = container;
        ui.ButtonTemplate.asset = &Assets::Load<Template>("Answer");
        holder.SetActive(true);
        screen = &ui;
        return ui;
    }

    // The answer buttons under the container that are not on their way out.
    std::vector<SceneObject*> Answers() const {
        std::vector<SceneObject*> out;
        for (Transform* child : container->GetTransform().Children())
            if (!child->GetObject().IsBeingDestroyed()) out.push_back(&child->GetObject());
        return out;
    }
    std::vector<std::string> AnswerLabels() const {
        std::vector<std::string> labels;
        for (SceneObject* a : Answers())
            labels.push_back(a->FindChild("Text")->GetComponent<Text>()->GetText());
        return labels;
    }
    size_t ChildCount() const { return container->GetTransform().Children().size(); }
    void PressAnswer(size_t i) const { Answers().at(i)->GetComponent<Button>()->Press(); }

    void Frames(int n = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }

    TempAssets assets;
    World world;
    SceneObject* canvas = nullptr;
    SceneObject* skip = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    SceneObject* container = nullptr;
    Text* textBox = nullptr;
    Slider* slider = nullptr;
    COLLOQUY::DialogueUIManager* screen = nullptr;
};

}  // namespace dialogue_test
