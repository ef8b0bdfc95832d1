#include "state/TitleRoll.h"

#include <algorithm>

#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Canvas units of the roll's reference square; the text's box is taller than the screen so
// that it can start below the bottom edge and leave over the top one.
constexpr float kReference = 1080.0f;
constexpr float kTextHeight = 900.0f;

RectTransform& Stretched(SceneObject& object) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return rect;
}

}  // namespace

void TitleRoll::Reflect(Reflector<TitleRoll>& r) {
    r.Field("duration", &TitleRoll::duration)
        .Field("lines", &TitleRoll::lines)
        .Field("finished", &TitleRoll::finished);
}

const RectTransform* TitleRoll::Roll() const {
    return text.Get();
}

void TitleRoll::OnStart() {
    BuildWidgets();
    StartRoutine(Run());
}

void TitleRoll::BuildWidgets() {
    SceneObject& canvasObject = CreateObject("TitleCanvas", &GetObject());
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.sortingOrder = 100;  // over the game's own widgets
    canvas.referenceResolution = {kReference, kReference};
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    Stretched(canvasObject);

    SceneObject& backdrop = CreateObject("Backdrop", &canvasObject);
    Stretched(backdrop);
    Image& dark = backdrop.AddComponent<Image>();
    dark.color = Color{0.02f, 0.02f, 0.04f, 0.92f};

    SceneObject& label = CreateObject("Lines", &canvasObject);
    RectTransform& rect = label.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 1.0f};  // the top edge starts at the bottom of the screen
    rect.sizeDelta = {0.0f, kTextHeight};
    rect.anchoredPosition = {0.0f, 0.0f};
    Text& words = label.AddComponent<Text>();
    words.fontSize = 40;
    words.alignment = TextAnchor::UpperCenter;
    words.color = Color{0.95f, 0.92f, 0.82f, 1.0f};
    words.raycastTarget = false;
    std::string all;
    for (const std::string& line : lines) all += (all.empty() ? "" : "\n") + line;
    words.SetText(all);
    text = Ref<RectTransform>(&rect);
}

Routine TitleRoll::Run() {
    const double start = Time::TimeSinceStartPrecise();
    // From below the bottom edge to past the top one, evenly over the titles' time.
    const float travel = kReference + kTextHeight;
    while (Time::TimeSinceStartPrecise() - start < duration) {
        const double t = (Time::TimeSinceStartPrecise() - start) / std::max(duration, 1e-3f);
        if (RectTransform* rect = text.Get())
            rect->anchoredPosition.y = static_cast<float>(t) * travel;
        co_await NextFrame();
    }
    finished.Invoke();
}
