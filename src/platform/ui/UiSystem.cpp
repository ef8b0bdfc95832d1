/*
 * Turns a snapshot of input into calls on widgets. ProcessInput refreshes the layouts first, so
 * that hit tests see current rectangles, then feeds fingers and mouse through PointerDown,
 * PointerMove and PointerUp. `presses` holds one entry per pointer from its down to its release,
 * and the widget hit by the down gets the rest of that press wherever the pointer goes. Hover and
 * the d-pad follow, both relying on HandlerAt, and the touch fields close their frame last. A
 * press looks its widget up again at each later step, since it may have gone or been disabled
 * meanwhile.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ads/AdsStandIn.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/CachedSubsystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchField.h"
#include "platform/ui/UiTypes.h"

namespace {

PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// Whether components of c's type take presses. A component type is one C++ class, so the
// answer is asked of the first component of each type and kept.
bool TakesPresses(const Component& c) {
    static std::vector<signed char> known;  // by type index: -1 not asked yet
    const size_t i = c.Type().index;
    // Type indices can turn up in any order, so the table grows to the largest one seen and marks
    // the gaps as not asked.
    if (i >= known.size()) known.resize(i + 1, -1);
    if (known[i] < 0) known[i] = dynamic_cast<const PointerHandler*>(&c) ? 1 : 0;
    return known[i] == 1;
}

}  // namespace

UiSystem::UiSystem() {
    RegisterUiTypes();
}

UiSystem::~UiSystem() {
    CachedSubsystem<UiSystem>::Forget(this);
}

UiSystem* UiSystem::Current() {
    return CachedSubsystem<UiSystem>::Find();
}

void UiSystem::Update(double) {
    // The flag spans one frame: ProcessInput sets it, and it is cleared below only after this
    // check. A host that routed the input early therefore gets just the layout pass here.
    if (!inputRouted) ProcessInput();
    inputRouted = false;
    RebuildLayouts();
}

void UiSystem::SceneChanged() {
    // Presses are dropped without OnPointerUp. A finger still down has no entry afterwards, so its
    // moves and release do nothing until it presses again.
    presses.clear();
    hovered = nullptr;
    selected = nullptr;
}

Selectable* UiSystem::Selected() const {
    Selectable* s = selected.Get();
    // The choice itself is kept while the widget is inactive, so it counts again once the widget
    // is back.
    return s && s->IsActiveAndEnabled() ? s : nullptr;
}

void UiSystem::Select(Selectable* widget) {
    selected = widget;
}

SelectionState UiSystem::StateOf(const Selectable& widget) const {
    // The order sets the precedence: disabled beats a press, and a press beats hover or the
    // d-pad's choice.
    if (!widget.IsInteractable()) return SelectionState::Disabled;
    for (const auto& [id, press] : presses)
        if (press.target.Get() == &widget) {
            // A press that slid off the widget would not click it.
            return HandlerAt(press.last) == &widget ? SelectionState::Pressed
                                                    : SelectionState::Highlighted;
        }
    if (hovered.Get() == &widget || Selected() == &widget) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

namespace {

// The widgets the d-pad can reach, with their centres on the screen.
std::vector<std::pair<Selectable*, Vector2>> Reachable(UiSystem& ui) {
    std::vector<std::pair<Selectable*, Vector2>> out;
    for (Selectable* s : ui.Selectables().Snapshot()) {
        const RectTransform* rect = s->GetRectTransform();
        const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
        if (!canvas || canvas->renderMode != CanvasRenderMode::ScreenSpace || !s->IsInteractable())
            continue;
        const Vector2 centre = canvas->CanvasToScreen(rect->GetRect().Center());
        // The centre must hit the widget itself. One whose centre is covered by another widget, or
        // by a plain raycast-target graphic, is left out.
        if (ui.HandlerAt(centre) == s) out.emplace_back(s, centre);
    }
    return out;
}

// The list that is open, if any: while one is, it takes every press and the d-pad.
Dropdown* OpenDropdown(ServedList<Dropdown>& dropdowns) {
    Dropdown* open = nullptr;
    dropdowns.ForEach([&open](Dropdown* d) {
        if (!open && d->IsOpen() && d->IsActiveAndEnabled()) open = d;
    });
    return open;
}

}  // namespace

void UiSystem::Navigate() {
    // An open list keeps the d-pad to itself: up and down go through its options, South takes
    // the one stood on.
    if (Dropdown* open = OpenDropdown(dropdowns)) {
        // Up moves by -1 because option indices grow downwards.
        if (Input::GetPadDown(PadButton::DpadUp)) open->MoveHighlight(-1);
        if (Input::GetPadDown(PadButton::DpadDown)) open->MoveHighlight(1);
        if (Input::GetPadDown(PadButton::South)) open->PickHighlighted();
        return;
    }
    Vector2 dir(0.0f);
    // With several directions pressed in one frame the last test wins, so right beats left, left
    // beats down and down beats up.
    if (Input::GetPadDown(PadButton::DpadUp)) dir = {0, 1};
    if (Input::GetPadDown(PadButton::DpadDown)) dir = {0, -1};
    if (Input::GetPadDown(PadButton::DpadLeft)) dir = {-1, 0};
    if (Input::GetPadDown(PadButton::DpadRight)) dir = {1, 0};
    Selectable* from = Selected();
    if (from && Input::GetPadDown(PadButton::South)) {
        // A widget can be chosen first and covered later, so the cover is asked again at the
        // moment of pressing.
        if (ScreenCover::Now().Hides(*from)) return;
        if (auto* button = dynamic_cast<Button*>(from))
            button->Press();
        else if (auto* dropdown = dynamic_cast<Dropdown*>(from))
            dropdown->Show();
        return;
    }
    if (dir == Vector2(0.0f)) return;
    if (auto* slider = dynamic_cast<Slider*>(from); slider && dir.x != 0.0f) {
        // A slider from 0 to 50 moves by 5 per press. Up and down fall through to the search
        // below, so the d-pad can still leave the slider.
        slider->SetValue(slider->Value() + dir.x * (slider->MaxValue() - slider->MinValue()) / 10);
        return;
    }
    const auto reachable = Reachable(*this);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    Vector2 origin(0.0f);
    if (const RectTransform* rect = from ? from->GetRectTransform() : nullptr)
        if (const Canvas* canvas = rect->RootCanvas())
            origin = canvas->CanvasToScreen(rect->GetRect().Center());
    for (const auto& [s, c] : reachable) {
        float score;
        if (!from) {
            // The lowest score wins and y grows upwards: a widget at (100, 900) scores -800 and
            // beats one at (500, 900) with -400 or one at (100, 300) with -200.
            score = c.x - c.y;  // the top-left one first
        } else {
            if (s == from) continue;
            const Vector2 d = c - origin;
            const float along = glm::dot(d, dir);
            // Widgets behind the chosen one, or at most a pixel ahead in the pressed direction, do
            // not count.
            if (along <= 1.0f) continue;
            // Distance to the side costs double. Pressing right, a widget offset by (100, 0)
            // scores 100 and beats a closer one at (60, 40), which scores 60 + 2 * 40 = 140.
            score = along + 2.0f * std::abs(d.x * dir.y - d.y * dir.x);
        }
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    // With no candidate the old choice stays, so pressing towards an empty side does not lose it.
    if (best) selected = best;
}

void UiSystem::UpdateHover() {
    hovered = nullptr;
    // Hover is cleared before this test, so hiding the cursor or touching the screen ends it at
    // once.
    if (!Cursor::Visible() || Input::TouchCount() > 0) return;
    hovered = HandlerAt(Input::MousePosition());
}

namespace {

std::vector<Canvas*> RootCanvases(CanvasRenderMode mode) {
    UiSystem* ui = UiSystem::Current();
    std::vector<Canvas*> out = LiveComponents(World::Current(), ui ? &ui->Canvases() : nullptr);
    std::erase_if(out, [mode](Canvas* c) { return c->renderMode != mode || !c->IsRootCanvas(); });
    return out;
}

}  // namespace

std::vector<Canvas*> UiSystem::ScreenCanvases() {
    std::vector<Canvas*> out = RootCanvases(CanvasRenderMode::ScreenSpace);
    // The sort must be stable: canvases with equal sorting order keep their sequence, and Raycast
    // takes the later one as the upper.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Canvas*> UiSystem::WorldCanvases() {
    return RootCanvases(CanvasRenderMode::WorldSpace);
}

void UiSystem::RebuildLayouts() {
    canvases.ForEach([](Canvas* c) {
        // Only root canvases start a pass; a nested one is skipped here.
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) c->Layout().Refresh(c->GetObject());
    });
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) const {
    // Of the live graphics under the point, the one on the highest canvas, drawn last there;
    // nothing on a canvas hidden under a video or an advertisement, nor under the banner.
    const ScreenCover cover = ScreenCover::Now();
    if (cover.TakesPress(screenPoint)) return nullptr;
    auto canvases = ScreenCanvases();
    // Covered canvases leave the list before the search, so their graphics find no rank below and
    // cannot block one on a canvas that still shows.
    std::erase_if(canvases, [&cover](const Canvas* c) { return !cover.Shows(*c); });
    Graphic* best = nullptr;
    size_t bestRank = 0;
    graphics.ForEach([&](Graphic* g) {
        if (!g->raycastTarget) return;
        const RectTransform* rect = g->GetRectTransform();
        if (!rect || !rect->ContainsScreenPoint(screenPoint)) return;
        const auto on = std::find(canvases.begin(), canvases.end(), rect->RootCanvas());
        if (on == canvases.end()) return;
        // The rank is the root canvas's place in the bottom-to-top list. Draw order is compared
        // only between graphics of the same rank, so a graphic on a higher canvas wins whatever
        // its place in the hierarchy.
        const auto rank = static_cast<size_t>(on - canvases.begin());
        if (!best || rank > bestRank || (rank == bestRank && DrawnAbove(*g, *best))) {
            best = g;
            bestRank = rank;
        }
    });
    return best;
}

Component* UiSystem::HandlerAt(Vector2 screenPoint) const {
    const Graphic* hit = Raycast(screenPoint);
    if (!hit) return nullptr;
    // The search climbs from the graphic's own object, so a press on a label inside a button
    // reaches the button. A disabled handler is passed over, and the press may then go to an
    // ancestor. Only the topmost graphic is tried: if nothing above it takes presses, the widgets
    // behind it do not get the press either.
    for (const SceneObject* o = &hit->GetObject(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (TakesPresses(*c) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

void UiSystem::ProcessInput() {
    if (inputRouted) return;
    inputRouted = true;
    RebuildLayouts();
    if (Input::Current()) {
        const int touches = Input::TouchCount();
        for (int i = 0; i < touches; ++i) {
            const Touch t = Input::GetTouch(i);
            switch (t.phase) {
                case TouchPhase::Began:
                    PointerDown(t.fingerId, t.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    PointerMove(t.fingerId, t.position);
                    break;
                case TouchPhase::Ended:
                    // The final stretch goes out as a drag first, so the release that follows
                    // carries a zero delta and no movement is lost.
                    PointerMove(t.fingerId, t.position);
                    PointerUp(t.fingerId, t.position);
                    break;
                case TouchPhase::Canceled:
                    PointerCancel(t.fingerId);
                    break;
            }
        }
        const Vector2 mouse = Input::MousePosition();
        // Only the start of a mouse press asks for no fingers. One already held is carried on
        // below even if a finger lands meanwhile.
        if (!IsPressed(kMousePointer) && touches == 0 && Input::GetKeyDown(Key::Mouse0))
            PointerDown(kMousePointer, mouse);
        // This is tested afresh after the down, so a button pressed and let go within one frame
        // still gets both calls.
        if (IsPressed(kMousePointer)) {
            PointerMove(kMousePointer, mouse);
            if (!Input::GetKey(Key::Mouse0)) PointerUp(kMousePointer, mouse);
        }
        if (InputField* field = InputField::Focused(); field && Input::GetKeyDown(Key::Return))
            field->Submit();
        UpdateHover();
        Navigate();
    }
    // This runs even without an input source, so a field reports zero movement instead of
    // repeating its last drag.
    touchFields.ForEach([](TouchField* field) { field->EndInputFrame(); });
}

void UiSystem::PointerDown(int pointerId, Vector2 screenPoint) {
    // A second down for the same pointer means its release never arrived; the old press ends
    // without a click.
    if (IsPressed(pointerId)) EndPress(pointerId, screenPoint, false);
    Press press{nullptr, screenPoint, screenPoint};
    // What the advertising service shows takes the press before any widget.
    if (ScreenCover::Now().TakesPress(screenPoint)) {
        press.advert = true;
        presses[pointerId] = press;
        return;
    }
    if (Dropdown* open = OpenDropdown(dropdowns)) {
        open->PressWhileOpen(screenPoint);
        // The press is stored without a target, so its moves and release are followed but reach no
        // widget.
        presses[pointerId] = press;
        return;
    }
    Component* target = HandlerAt(screenPoint);
    // Pressing anything but the focused field, empty space included, takes the focus away. This
    // happens before the new target hears of its press.
    if (InputField* focused = InputField::Focused(); focused && focused != target)
        InputField::ClearFocus();
    press.target = target;
    // The entry is stored before the handler runs, so a handler that asks IsPressed or StateOf
    // already sees this press.
    presses[pointerId] = press;
    if (PointerHandler* h = AsHandler(target))
        h->OnPointerDown(PointerEvent{pointerId, screenPoint, screenPoint, Vector2(0.0f)});
}

void UiSystem::PointerMove(int pointerId, Vector2 screenPoint) {
    auto it = presses.find(pointerId);
    if (it == presses.end()) return;
    Press& press = it->second;
    const Vector2 delta = screenPoint - press.last;
    // The last point moves on even when the target is gone or disabled, so a widget enabled again
    // mid-press gets no jump, and StateOf tests the current place.
    press.last = screenPoint;
    if (delta == Vector2(0.0f)) return;
    Component* target = press.target.Get();
    if (target && target->IsActiveAndEnabled())
        AsHandler(target)->OnDrag(PointerEvent{pointerId, screenPoint, press.pressPosition, delta});
}

void UiSystem::PointerUp(int pointerId, Vector2 screenPoint) {
    EndPress(pointerId, screenPoint, true);
}

void UiSystem::PointerCancel(int pointerId) {
    auto it = presses.find(pointerId);
    if (it != presses.end()) EndPress(pointerId, it->second.last, false);
}

void UiSystem::EndPress(int pointerId, Vector2 screenPoint, bool click) {
    auto it = presses.find(pointerId);
    if (it == presses.end()) return;
    // The press is copied and erased before any callback. A handler may change the scene or start
    // another press, and neither may disturb the data used below.
    const Press press = it->second;
    presses.erase(it);
    if (press.advert) {
        if (click) ClickAdvert(screenPoint);
        return;
    }
    Component* target = press.target.Get();
    if (!target || !target->IsActiveAndEnabled()) return;
    PointerHandler* h = AsHandler(target);
    const PointerEvent e{pointerId, screenPoint, press.pressPosition, screenPoint - press.last};
    h->OnPointerUp(e);
    // OnPointerUp may have disabled the widget, so it is checked again. The release must also hit
    // the same widget: pressing a button and sliding off it gives an up but no click.
    if (click && target->IsActiveAndEnabled() && HandlerAt(screenPoint) == target)
        h->OnPointerClick(e);
}

void UiSystem::ClickAdvert(Vector2 screenPoint) {
    AdsStandIn* ads = AdsStandIn::Current();
    if (!ads) return;
    const ScreenCover cover = ScreenCover::Now();
    const auto banner = cover.Banner(Screen::Size());
    // A full-screen advertisement takes the click wherever the release falls, while the banner
    // needs the release inside its rectangle. The cover is read at release time, so an
    // advertisement gone by then gets no click.
    if (cover.Advertised())
        ads->ClickFullScreen();
    else if (banner && banner->Contains(screenPoint))
        ads->ClickBanner();
}

void UiSystem::TypeText(std::string_view text) {
    if (InputField* field = InputField::Focused()) field->Append(text);
}

void UiSystem::Backspace() {
    if (InputField* field = InputField::Focused()) field->Backspace();
}
