#include "dialogue/DialogueUIManager.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/SceneObject.h"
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

void DialogueUIManager::Reflect(Reflector<DialogueUIManager>& r) {
    r.Field("dialogueCanvas", &DialogueUIManager::dialogueCanvas)
        .Field("textBox", &DialogueUIManager::textBox)
        .Field("TimerSlider", &DialogueUIManager::TimerSlider)
        .Field("SkipButton", &DialogueUIManager::SkipButton)
        .Field("SpriteLeft", &DialogueUIManager::SpriteLeft)
        .Field("SpriteRight", &DialogueUIManager::SpriteRight)
        .Field("ButtonTemplate", &DialogueUIManager::ButtonTemplate)
        .Field("ButtonContainer", &DialogueUIManager::ButtonContainer)
        .Field("prefixText", &DialogueUIManager::prefixText)
        .Field("fullText", &DialogueUIManager::fullText);
}

}  // namespace COLLOQUY
