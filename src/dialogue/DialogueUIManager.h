#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/Template.h"

class Button;
class SceneObject;
class Slider;
class Text;

namespace COLLOQUY {

// The dialogue screen: shows the speaker prefix and the line in the text box every frame and
// rebuilds the answer buttons on request. The runner decides everything else: it shows and
// hides the screen and the skip button and writes the texts.
//
// The answer button template is a stored template (assets/templates/) with a Button on its root
// and a child "Text" carrying a Text label.
class DialogueUIManager : public Component {
public:
    // The last screen created.
    static Ref<DialogueUIManager> Instance() { return instance; }

    Ref<SceneObject> dialogueCanvas;
    Ref<Text> textBox;
    Ref<Slider> TimerSlider;
    Ref<SceneObject> SkipButton;
    Ref<SceneObject> SpriteLeft;
    Ref<SceneObject> SpriteRight;
    TemplateRef ButtonTemplate;
    Ref<SceneObject> ButtonContainer;
    std::string prefixText;
    std::string fullText;

    static constexpr Phases kPhases = Phases::Tick;
    void Tick();

    void ResetText(const std::string& prefix);
    // Replaces every answer button with one per label, in order; button i calls only action i.
    // Shows the timer slider when `showTimer`, hides it otherwise.
    void SetButtons(const std::vector<std::string>& texts,
                    const std::vector<std::function<void()>>& actions, bool showTimer);

    static void Reflect(Reflector<DialogueUIManager>& r);

protected:
    void OnCreate() override;

private:
    inline static Ref<DialogueUIManager> instance;

    // State of a letter-by-letter typing effect the screen does not have; ResetText still
    // restarts it, and nothing reads it.
    std::string currentText;
    int characterIndex = 0;
    float lastTypingTime = 0.0f;
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<Text>> buttonsTexts;
};

}  // namespace COLLOQUY
