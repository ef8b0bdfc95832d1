/*
 * Checks which widget receives a press and what makes a click out of it. Presses go either
 * straight to the UI system or through the input state and a frame, and the fixture's buttons
 * write their names to a shared list when clicked. That list tells both who won and whether a
 * press counted twice. The last test compares the UI system's raycast with a plain walk of the
 * canvases, written here as a second opinion, while the hierarchy is changed step by step.
 */
#include <gtest/gtest.h>

#include "Listener.h"
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

class PointerRoutingTest : public UiFixture {
protected:
    Button& CountingButton(SceneObject& parent, const std::string& name, Vector2 min,
                           Vector2 size) {
        Button& b = MakeWidget<Button>(parent, name, min, size);
        // The name is captured by value, as the listener outlives this call.
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Click(Vector2 p) {
        ui->PointerDown(0, p);
        ui->PointerUp(0, p);
    }
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(PointerRoutingTest, TopmostWidgetUnderThePressTakesTheClick) {
    SceneObject& canvas = MakeCanvas();
    CountingButton(canvas, "Below", {0, 0}, {200, 100});
    CountingButton(canvas, "Above", {100, 0}, {200, 100});  // a later sibling is drawn over
    // x = 150 lies in both buttons and goes to the later one; 50 and 250 lie in one each, and 500
    // in neither.
    Click({150, 50});
    Click({50, 50});
    Click({250, 50});
    Click({500, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below", "Above"}));
}

TEST_F(PointerRoutingTest, PressOnALabelGoesToTheButtonAboveIt) {
    SceneObject& canvas = MakeCanvas();
    Button& button = CountingButton(canvas, "Button", {0, 0}, {200, 100});
    SceneObject& label = MakeRect(button.GetObject(), "Text", {0, 0}, {200, 100});
    label.AddComponent<Text>().text = "Go";
    // The raycast returns the graphic that is hit, here the label; the handler is the button it
    // belongs to, found above it in the hierarchy.
    EXPECT_EQ(&ui->Raycast({100, 50})->GetObject(), &label);
    EXPECT_EQ(ui->HandlerAt({100, 50}), &button);
    Click({100, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
}

TEST_F(PointerRoutingTest, WhatCoversAWidgetKeepsPressesFromIt) {
    SceneObject& canvas = MakeCanvas();
    CountingButton(canvas, "Button", {0, 0}, {200, 100});
    // The panel has no handler of its own, and still its image stops the press: the button drawn
    // behind it is a sibling, not a parent, and gets nothing.
    SceneObject& panel = MakeRect(canvas, "Panel", {0, 0}, {100, 100});
    Image& background = panel.AddComponent<Image>();
    Button& locked = CountingButton(canvas, "Locked", {150, 0}, {50, 100});
    // A button that is not interactable still takes the press and drops it, rather than letting it
    // fall to the one below.
    locked.interactable = false;

    Click({50, 50});   // the panel's image
    Click({175, 50});  // the locked button
    EXPECT_TRUE(clicks.empty());

    background.raycastTarget = false;  // now only a picture: presses pass through it
    locked.interactable = true;
    Click({50, 50});
    Click({175, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button", "Locked"}));
}

TEST_F(PointerRoutingTest, HigherSortingOrderCanvasIsOnTop) {
    SceneObject& front = MakeCanvas("Front");
    // Front is created before Back, so it has to win by its sorting order rather than by being
    // made last.
    front.GetComponent<Canvas>()->sortingOrder = 5;
    CountingButton(front, "Front", {0, 0}, {100, 100});
    SceneObject& back = MakeCanvas("Back");
    CountingButton(back, "Back", {0, 0}, {100, 100});
    Click({50, 50});
    front.SetActive(false);
    Click({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(PointerRoutingTest, AClickIsAReleaseOverTheButtonThePressBeganOn) {
    SceneObject& canvas = MakeCanvas();
    Button& a = CountingButton(canvas, "A", {0, 0}, {100, 100});
    CountingButton(canvas, "B", {200, 0}, {100, 100});
    ui->PointerDown(0, {50, 50});
    EXPECT_TRUE(a.IsPressed());
    ui->PointerMove(0, {250, 50});
    ui->PointerUp(0, {250, 50});  // released over B
    EXPECT_FALSE(a.IsPressed());
    ui->PointerDown(1, {50, 50});
    // A cancelled pointer ends the press without a click, though it never left the button.
    ui->PointerCancel(1);
    ui->PointerDown(2, {250, 50});
    // Where the release happens decides, not the way there.
    ui->PointerMove(2, {20, 20});
    ui->PointerMove(2, {250, 60});
    ui->PointerUp(2, {250, 60});  // dragged away and back
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(PointerRoutingTest, FingersAndTheMouseFromTheInputSnapshot) {
    UseInput();
    SceneObject& canvas = MakeCanvas();
    CountingButton(canvas, "Left", {0, 0}, {100, 100});
    CountingButton(canvas, "Right", {1000, 0}, {100, 100});

    // A tap is also the primary mouse button; it must click once, not twice.
    input.TouchBegin(3, {50, 50});
    input.TouchEnd(3);
    InputFrame();
    // The extra frame gives a duplicate click the chance to show up.
    InputFrame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));

    // Two fingers at once, lifted in turn.
    input.TouchBegin(0, {50, 50});
    input.TouchBegin(1, {1050, 50});
    InputFrame();
    input.TouchEnd(1);
    InputFrame();
    // The finger on Left is cancelled and not lifted, so only Right is added.
    input.TouchCancel(0);
    InputFrame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right"}));

    // The mouse: down on one frame, up on the next.
    input.PointerMove({1050, 50});
    input.KeyDown(Key::Mouse0);
    InputFrame();
    EXPECT_EQ(clicks.size(), 2u);
    input.KeyUp(Key::Mouse0);
    InputFrame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right", "Right"}));
}

TEST_F(PointerRoutingTest, ProcessInputRoutesOnceAFrame) {
    UseInput();
    SceneObject& canvas = MakeCanvas();
    CountingButton(canvas, "Button", {0, 0}, {100, 100});
    input.PointerMove({50, 50});
    input.KeyDown(Key::Mouse0);
    // Down and up both fall into one snapshot and must still make one whole click.
    input.KeyUp(Key::Mouse0);
    input.BeginFrame(1.0f / 60);
    ui->ProcessInput();  // as the host does before the frame
    EXPECT_EQ(clicks.size(), 1u);
    // The snapshot is still the same one, so the frame must not route it again.
    Frame();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerRoutingTest, ReplacedClickEventDropsEveryEarlierListener) {
    SceneObject& canvas = MakeCanvas();
    Button& button = MakeWidget<Button>(canvas, "Answer", {0, 0}, {100, 100});
    Listener& wiredTarget = world.CreateObject("Target").AddComponent<Listener>();
    button.onClick.AddWired(WiredCall(wiredTarget, "Hit"));
    int oldCode = 0, newCode = 0;
    button.onClick.AddListener([&] { ++oldCode; });

    Click({50, 50});
    EXPECT_EQ(wiredTarget.calls.size(), 1u);
    EXPECT_EQ(oldCode, 1);

    // Assigning an empty event drops the wired call and the code listener together; the new
    // listener then runs once for the click and once for Press(), hence 2.
    button.onClick = SceneEvent{};
    button.onClick.AddListener([&] { ++newCode; });
    Click({50, 50});
    button.Press();
    EXPECT_EQ(wiredTarget.calls.size(), 1u);
    EXPECT_EQ(oldCode, 1);
    EXPECT_EQ(newCode, 2);
}

namespace {

// What a press lands on, found the long way: every screen canvas from the top one down, its
// graphics walked in drawing order from the last drawn.
void CollectGraphics(const SceneObject& o, std::vector<Graphic*>& out) {
    // An object's own graphics go in before its children's, so the last entry is the one drawn on
    // top.
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled() && g->raycastTarget) out.push_back(g);
    for (const Transform* child : o.GetTransform().Children())
        if (child->GetObject().ActiveInHierarchy()) CollectGraphics(child->GetObject(), out);
}

Graphic* WalkedRaycast(Vector2 point) {
    const auto canvases = UiSystem::ScreenCanvases();
    // The canvases are taken from the back of the list, where the topmost stands, so the first
    // graphic hit is the answer and nothing lower can replace it.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Graphic*> graphics;
        CollectGraphics((*c)->GetObject(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->GetRectTransform()->ContainsScreenPoint(point)) return *g;
    }
    return nullptr;
}

}  // namespace

// The UI system finds the graphic under a press from its list of live graphics; whatever is
// moved, hidden, added or removed, it finds the one a walk of the canvases finds.
TEST_F(PointerRoutingTest, RaycastsFollowTheHierarchyAsItChanges) {
    SceneObject& back = MakeCanvas("Back");
    SceneObject& panel = MakeRect(back, "Panel", {100, 100}, {1200, 700});
    Image& panelImage = panel.AddComponent<Image>();
    Button& first = MakeWidget<Button>(panel, "First", {50, 50}, {500, 300});
    SceneObject& label = MakeRect(first.GetObject(), "Label", {20, 20}, {300, 200});
    label.AddComponent<Text>().text = "First";
    Button& second = MakeWidget<Button>(panel, "Second", {400, 200}, {500, 300});
    SceneObject& inner = MakeRect(panel, "Inner", {600, 0}, {500, 500});
    inner.AddComponent<Canvas>();  // part of the outer canvas, not a canvas of its own
    inner.AddComponent<Image>();
    SceneObject& front = MakeCanvas("Front");
    SceneObject& popup = MakeRect(front, "Popup", {800, 300}, {700, 600});
    popup.AddComponent<Image>();
    MakeWidget<Button>(popup, "Close", {600, 500}, {100, 100});

    auto expectLikeAWalk = [&](const char* step) {
        SCOPED_TRACE(step);
        int hits = 0;
        // The grid has a point each 45 pixels, 43 × 24 = 1032 points over the screen.
        for (float x = 10; x < 1920; x += 45)
            for (float y = 10; y < 1080; y += 45) {
                Graphic* walked = WalkedRaycast({x, y});
                // A failed ASSERT only leaves this lambda, so the steps after it still run.
                ASSERT_EQ(ui->Raycast({x, y}), walked) << x << ", " << y;
                hits += walked != nullptr;
            }
        // Guards against an empty success: two searches that both found nothing would agree at
        // each point.
        EXPECT_GT(hits, 50);
    };
    expectLikeAWalk("built");
    first.GetTransform().SetParent(&second.GetTransform(), false);  // now drawn over Second
    expectLikeAWalk("moved under a later sibling");
    second.GetTransform().SetParent(&popup.GetTransform(), false);  // onto the other canvas
    expectLikeAWalk("moved to the front canvas");
    label.AddComponent<Image>();  // a second graphic on one object, drawn after its label
    panelImage.raycastTarget = false;
    expectLikeAWalk("added, and a picture only");
    // Hiding the popup takes First and Second with it, as both now sit under it; the panel's
    // image, a target again, is left to be hit.
    popup.SetActive(false);
    inner.GetComponent<Image>()->SetEnabled(false);
    panelImage.raycastTarget = true;
    expectLikeAWalk("hidden");
    popup.SetActive(true);
    back.GetComponent<Canvas>()->sortingOrder = 2;
    expectLikeAWalk("back canvas raised");
    Destroy(label);
    front.GetComponent<Canvas>()->SetEnabled(false);
    Frame();
    expectLikeAWalk("destroyed, and a canvas off");
}
