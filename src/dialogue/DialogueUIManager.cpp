#include "dialogue/DialogueUIManager.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace COLLOQUY {

void DialogueUIManager::OnCreate() {
    instance = this;
    if (SpriteLeft) SpriteLeft->SetActive(false);
    if (SpriteRight) SpriteRight->SetActive(false);
}

void DialogueUIManager::Tick() {
    if (textBox) textBox->SetText(prefixText + fullText);
}

void DialogueUIManager::ResetText(const std::string& prefix) {
    currentText = prefix;
    prefixText = prefix;
    characterIndex = 0;
}

void DialogueUIManager::SetButtons(const std::vector<std::string>& texts,
                                   const std::vector<std::function<void()>>& actions,
                                   bool showTimer) {
    if (ButtonContainer) {
        // Destruction takes effect at the end of the frame, so a second call in the same frame
        // removes the first call's buttons too.
        const std::vector<Transform*> children = ButtonContainer->GetTransform().Children();
        for (Transform* child : children) Destroy(child->GetObject());
        const Transform& container = ButtonContainer->GetTransform();
        for (size_t i = 0; i < texts.size(); ++i) {
            SceneObject* clone = Clone(ButtonTemplate, container.Position(), container.Rotation(),
                                       ButtonContainer.Get());
            if (!clone) continue;
            if (SceneObject* label = clone->FindChild("Text"))
                if (Text* text = label->GetComponent<Text>()) text->SetText(texts[i]);
            clone->SetActive(true);
            if (Button* button = clone->GetComponent<Button>()) {
                // A fresh event drops whatever listener the template was wired with.
                button->onClick = SceneEvent{};
                if (i < actions.size()) button->onClick.AddListener(actions[i]);
            }
        }
    }
    if (TimerSlider) TimerSlider->GetObject().SetActive(showTimer);
}

namespace {

// Whether a template node (root or child) carries a component of `type` or of a type built on it.
bool Carries(const nlohmann::json& node, const char* type) {
    const ComponentType* wanted = TypeRegistry::Instance().Find(type);
    if (!wanted || !node.is_object() || !node.contains("components")) return false;
    for (const auto& c : node["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const ComponentType* t = TypeRegistry::Instance().Find(c["type"].get<std::string>());
        if (t && t->IsA(*wanted)) return true;
    }
    return false;
}

// Every answer is a clone of the template: the label goes to the Text of its child "Text" and
// the pick to the Button on its root, so a template of another shape shows nothing to pick.
std::string CheckAnswerTemplate(const DialogueUIManager& ui) {
    if (!ui.ButtonTemplate) return {};
    const nlohmann::json& root = ui.ButtonTemplate.asset->Document();
    const std::string name = "template '" + ui.ButtonTemplate.asset->Name() + "'";
    if (!Carries(root, "Button")) return name + " has no Button on its root";
    if (root.contains("children") && root["children"].is_array())
        for (const auto& child : root["children"])
            if (child.is_object() && child.value("name", std::string()) == "Text" &&
                Carries(child, "Text"))
                return {};
    return name + " has no child \"Text\" with a Text for the answer's label";
}

}  // namespace

void DialogueUIManager::Reflect(Reflector<DialogueUIManager>& r) {
    r.Field("dialogueCanvas", &DialogueUIManager::dialogueCanvas)
        .Field("textBox", &DialogueUIManager::textBox)
        .Field("TimerSlider", &DialogueUIManager::TimerSlider)
        .Field("SkipButton", &DialogueUIManager::SkipButton)
        .Field("SpriteLeft", &DialogueUIManager::SpriteLeft)
        .Field("SpriteRight", &DialogueUIManager::SpriteRight)
        .Field("ButtonTemplate", &DialogueUIManager::ButtonTemplate)
        .CheckField(CheckAnswerTemplate)
        .Field("ButtonContainer", &DialogueUIManager::ButtonContainer)
        .Field("prefixText", &DialogueUIManager::prefixText)
        .Field("fullText", &DialogueUIManager::fullText);
}

}  // namespace COLLOQUY
