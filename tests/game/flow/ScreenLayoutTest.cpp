/*
 * Lays out the shipped scenes at a table of screen sizes, measures their widgets in screen pixels
 * and gathers what is wrong as lines of text, so one failing run lists the problems together.
 * LayoutCheck walks an object tree, judges single widgets on the way and then compares the touch
 * targets in pairs. The ScreenLayout fixture brings up the banner and opens hidden panels one
 * after another for that check. The checks of a test share one problem list, held by reference.
 * Rectangles are read as they stand, so a test that shows or hides something rebuilds the layouts
 * before it measures.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

#include "FlowFixture.h"
#include "platform/ads/AdsStandIn.h"
#include "platform/ads/BannerArea.h"
#include "platform/graphics/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/BannerAds.h"

// Every shipped screen, laid out at the screen shapes players have, must keep its widgets on the
// screen, its touch targets apart and at least 1/12 of the short side (about 9 mm on a phone),
// and its labels readable and inside their rectangles, and nothing it draws under the
// advertising banner where the scene shows one. Panels that start hidden (the loading screen,
// the pause panel, a button shown later) are shown one at a time and checked as well.
namespace {

// The name appears in the problem messages; the sizes are the limits a layout is checked against.
struct Shape {
    const char* name;
    int width, height;
};
// The last test picks the 9:19.5 entry by its index, 4, so a new shape belongs at the end.
constexpr Shape kShapes[] = {{"16:9", 1920, 1080},      {"4:3", 1440, 1080},
                             {"21:9", 2520, 1080},      {"19.5:9", 1560, 720},
                             {"9:19.5", 720, 1560},     {"2340x1080", 2340, 1080},
                             {"2532x1170", 2532, 1170}, {"1080x2340", 1080, 2340},
                             {"1170x2532", 1170, 2532}, {"2048x1536", 2048, 1536}};
const char* const kScenes[] = {"Menu", "Island", "DialogueDemo"};

// Absorbs rounding when scaled rectangles are compared, so widgets that merely touch do not count
// as overlapping.
constexpr float kSlack = 1.0f;  // pixels

std::string PathOf(const SceneObject& o) {
    return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

// An object counts as containing itself, since the climb starts at `inner`. A null `inner` gives
// false.
bool Contains(const SceneObject& outer, const SceneObject* inner) {
    for (; inner; inner = inner->Parent())
        if (inner == &outer) return true;
    return false;
}

// Something the player presses.
bool IsTarget(const SceneObject& o) {
    // A joystick counts whatever its state, but a button that is disabled or not interactable is
    // no target and may be small or covered.
    if (o.GetComponent<Joystick>()) return true;
    const Selectable* s = o.GetComponent<Selectable>();
    return s && s->IsEnabled() && s->interactable;
}

// A target with its rectangle as measured at that moment. The object is not owned, so a widget
// must not be kept past the next scene load.
struct Widget {
    const SceneObject* object;
    Rect screen;  // pixels
};

// Judges one scene at one shape. Problems are appended to the caller's list, which has to outlive
// the check; the shape and the banner are copied. Without a banner the test for widgets beneath it
// is skipped.
class LayoutCheck {
public:
    LayoutCheck(const std::string& where, const Shape& shape, std::vector<std::string>& problems,
                std::optional<BannerArea> banner = std::nullopt)
        : where(where), shape(shape), problems(problems), banner(banner) {}

    // Checks what is shown under `root`, and the targets under it against `others` too.
    void Run(const SceneObject& root, const std::vector<Widget>& others) {
        std::vector<Widget> targets;
        Walk(root, targets);
        // Starting j at i + 1 takes each pair once: three targets give three comparisons. The
        // others are compared with the new targets but not among themselves, as that was done when
        // they were checked.
        for (size_t i = 0; i < targets.size(); ++i) {
            for (size_t j = i + 1; j < targets.size(); ++j) Apart(targets[i], targets[j]);
            for (const Widget& o : others) Apart(targets[i], o);
        }
    }

    // Checks widgets that show at the same time, on whichever canvases, against each other.
    void Together(const std::vector<const SceneObject*>& shown) {
        // Takes the listed objects as they are, without asking whether they are active or targets,
        // and each needs a RectTransform. Size, edges and text are left to Run.
        std::vector<Widget> targets;
        targets.reserve(shown.size());
        for (const SceneObject* o : shown)
            targets.push_back({o, OnScreen(*o->GetComponent<RectTransform>())});
        for (size_t i = 0; i < targets.size(); ++i)
            for (size_t j = i + 1; j < targets.size(); ++j) Apart(targets[i], targets[j]);
    }

    // Collects targets without judging them, so a tree that Run has already checked can be
    // gathered again without reporting its problems twice.
    std::vector<Widget> Targets(const SceneObject& root) {
        std::vector<Widget> targets;
        Gather(root, targets);
        return targets;
    }

private:
    // Makes the limits independent of how the device is held: 1560x720 and 720x1560 both give 720.
    float Short() const { return static_cast<float>(std::min(shape.width, shape.height)); }

    // Turns canvas units into pixels. The size goes through the same conversion as the corner,
    // which relies on that conversion being a plain scale without an offset. The object must lie
    // under a canvas.
    static Rect OnScreen(const RectTransform& r) {
        const Canvas* canvas = r.RootCanvas();
        const Rect c = r.GetRect();
        return Rect{canvas->CanvasToScreen(c.min), canvas->CanvasToScreen(c.size)};
    }

    void Problem(const SceneObject& o, const std::string& what) {
        problems.push_back(where + " at " + shape.name + ": " + PathOf(o) + ": " + what);
    }

    void Gather(const SceneObject& o, std::vector<Widget>& targets) {
        // Stops at a hidden object and leaves out its whole subtree, whatever the children's own
        // state.
        if (!o.ActiveInHierarchy()) return;
        if (const auto* r = o.GetComponent<RectTransform>(); r && IsTarget(o))
            targets.push_back({&o, OnScreen(*r)});
        for (const Transform* c : o.GetTransform().Children()) Gather(c->GetObject(), targets);
    }

    // Checks a parent before its children, which fixes the order of the messages. Edges, size and
    // text are judged separately, so one widget can give several lines, but the shade and banner
    // cases form one chain and give at most one. A canvas and objects without a RectTransform are
    // not judged themselves, though their children are.
    void Walk(const SceneObject& o, std::vector<Widget>& targets) {
        if (!o.ActiveInHierarchy()) return;
        if (const auto* r = o.GetComponent<RectTransform>(); r && !o.GetComponent<Canvas>()) {
            const Rect s = OnScreen(*r);
            // A bare container shows nothing, so it may reach past the edge or under the banner
            // without being reported.
            const bool drawn = o.GetComponent<Image>() || o.GetComponent<Text>() || IsTarget(o);
            if (drawn && (s.min.x < -kSlack || s.min.y < -kSlack ||
                          s.Max().x > static_cast<float>(shape.width) + kSlack ||
                          s.Max().y > static_cast<float>(shape.height) + kSlack))
                Problem(o, "leaves the screen");
            // A shade over the whole screen lies under the banner, which is drawn above all.
            if (r->coversScreen &&
                (std::abs(s.min.x) > kSlack || std::abs(s.min.y) > kSlack ||
                 std::abs(s.Max().x - static_cast<float>(shape.width)) > kSlack ||
                 std::abs(s.Max().y - static_cast<float>(shape.height)) > kSlack))
                Problem(o, "shades only part of the screen");
            else if (const Canvas* canvas = r->RootCanvas();
                     o.GetComponent<Image>() && r->GetRect() == canvas->CanvasRect() &&
                     canvas->CanvasRect() != canvas->ScreenRect())
                Problem(o, "shades the screen but for the banner's band");
            else if (drawn && banner && !r->coversScreen &&
                     Overlap(s, Rect{banner->min, banner->Size()}))
                Problem(o, "stands under the banner");
            if (IsTarget(o)) {
                targets.push_back({&o, s});
                // With a short side of 720 the limit is 60 px, less one of slack: a target of
                // 180×40 is reported, one 59.5 px high is not.
                if (std::min(s.size.x, s.size.y) < Short() / 12 - kSlack)
                    Problem(o, "is " + std::to_string(int(s.size.x)) + "×" +
                                   std::to_string(int(s.size.y)) + " px, under 1/12 of " +
                                   std::to_string(int(Short())));
            }
            if (const Text* t = o.GetComponent<Text>(); t && !t->text.empty()) Readable(o, *t, *r);
        }
        for (const Transform* c : o.GetTransform().Children()) Walk(c->GetObject(), targets);
    }

    // The font size is scaled to pixels and held against 1/45 of the short side, which is 16 px
    // for 720 and 24 px for 1080. The fit is judged in canvas units instead, the widest line and
    // the total height against the unscaled rectangle.
    void Readable(const SceneObject& o, const Text& t, const RectTransform& r) {
        const float pixels = static_cast<float>(t.fontSize) * r.RootCanvas()->ScaleFactor();
        if (pixels < Short() / 45) Problem(o, "text of " + std::to_string(int(pixels)) + " px");
        const TextLayout layout = t.Layout();
        const Rect box = r.GetRect();
        float widest = 0;
        for (const TextLine& line : layout.lines) widest = std::max(widest, line.width);
        if (widest > box.size.x + kSlack || layout.height > box.size.y + kSlack)
            Problem(o, "text '" + t.PlainText() + "' does not fit its rectangle");
    }

    static bool Overlap(const Rect& a, const Rect& b) {
        // The shared area runs from the larger of the two minimums to the smaller of the two
        // maximums. For rectangles that lie apart the difference is negative on some axis, so the
        // test fails there without a special case.
        const Vector2 low = glm::max(a.min, b.min);
        const Vector2 high = glm::min(a.Max(), b.Max());
        return high.x - low.x > kSlack && high.y - low.y > kSlack;
    }

    void Apart(const Widget& a, const Widget& b) {
        // A target inside another, or the same object met twice, overlaps by its nature and is no
        // problem.
        if (Contains(*a.object, b.object) || Contains(*b.object, a.object)) return;
        if (Overlap(a.screen, b.screen)) Problem(*a.object, "overlaps " + PathOf(*b.object));
    }

    std::string where;
    Shape shape;
    std::vector<std::string>& problems;
    std::optional<BannerArea> banner;
};

// A panel with a background of its own hides what lies below it; a loose widget does not.
bool HasBackground(const SceneObject& panel) {
    // A button usually has an image too, but it covers just its own spot, so targets are ruled out
    // and stay checked against what is around them.
    return panel.GetComponent<Image>() && !IsTarget(panel);
}

class ScreenLayout : public FlowTest {
protected:
    // An object under a root by its path ("Canvas/JumpButton"), shown or hidden.
    SceneObject* Child(const std::string& path) {
        // The path needs a slash: "Canvas/JumpButton" becomes the root Canvas and the JumpButton
        // under it. A missing root gives null.
        const size_t slash = path.find('/');
        SceneObject* root = world.Find(path.substr(0, slash));
        return root ? root->FindChild(path.substr(slash + 1)) : nullptr;
    }

    // Where the scene advertises, its banner at once rather than seconds into the game.
    std::optional<BannerArea> ShowBanner() {
        BannerAds* banner = world.FindObjectOfType<BannerAds>();
        AdsStandIn* ads = AdsStandIn::Current();
        // No value means no banner to keep clear of, which turns that check off in LayoutCheck.
        if (!banner || !ads) return std::nullopt;
        banner->LoadBanner();
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_FALSE(ads->VisibleBanner().empty()) << "the banner shows";
        // Computed from the current screen size, so the size has to be set before ShowBanner is
        // called.
        return BannerArea::Of(ads->GetBannerPosition(), Screen::Size());
    }

    // Shows each hidden object under `root` in turn (and what is hidden inside it), checking it
    // over what was shown before.
    void CheckHidden(SceneObject& root, LayoutCheck& check, const std::vector<Widget>& shown,
                     int depth) {
        // The list is complete before anything is shown, since showing a panel changes the state
        // the search looks at. The search does not enter a hidden object; what is hidden inside it
        // is found by the recursive call once it is open.
        std::vector<SceneObject*> hidden;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(SceneObject&)> find = [&](SceneObject& o) {
            for (Transform* c : o.GetTransform().Children()) {
                SceneObject& child = c->GetObject();
                if (!child.ActiveSelf())
                    hidden.push_back(&child);
                else
                    find(child);
            }
        };
        find(root);
        UiSystem& ui = *world.GetSubsystem<UiSystem>();
        for (SceneObject* panel : hidden) {
            if (!panel->GetComponent<RectTransform>()) continue;
            panel->SetActive(true);
            // Without this the panel would be measured with rectangles from before it was shown.
            ui.RebuildLayouts();
            // Behind a background the widgets shown earlier are covered, so overlapping them is no
            // fault. A loose widget is compared with them.
            const std::vector<Widget> below = HasBackground(*panel) ? std::vector<Widget>{} : shown;
            check.Run(*panel, below);
            // The first call has depth 0, so hidden objects are opened up to four levels deep,
            // which also bounds the recursion.
            if (depth < 3) {
                std::vector<Widget> now = below;
                // What is hidden inside the panel appears over the panel's own targets as well, so
                // they join the list for the next level.
                for (const Widget& w : check.Targets(*panel)) now.push_back(w);
                CheckHidden(*panel, check, now, depth + 1);
            }
            // Hidden again so that the next panel is judged without this one.
            panel->SetActive(false);
        }
    }
};

}  // namespace

// Three scenes at ten shapes make 30 loads, each from a fresh scene so that no panel state carries
// over.
TEST_F(ScreenLayout, EveryShippedScreenFitsEveryShape) {
    std::vector<std::string> problems;
    for (const char* scene : kScenes) {
        for (const Shape& shape : kShapes) {
            world.GetSubsystem<AdsStandIn>()->SetDelays({0, 0, 0, 1});  // answers at once
            Load(scene);
            input.SetScreenSize(shape.width, shape.height);
            for (int i = 0; i < 3; ++i) Frame();  // the HUD shows itself once the player starts
            const std::optional<BannerArea> banner = ShowBanner();
            LayoutCheck check(scene, shape, problems, banner);
            for (Canvas* canvas : UiSystem::ScreenCanvases()) {
                SceneObject& root = canvas->GetObject();
                // The visible part comes first, and its targets are then what hidden panels are
                // compared with. Each canvas is checked alone here; overlaps between the island's
                // canvases are the next test's work.
                check.Run(root, {});
                CheckHidden(root, check, check.Targets(root), 0);
            }
        }
    }
    std::ostringstream all;
    for (const std::string& p : problems) all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all.str();
}

// What the island shows at once across its canvases: on foot by the boat with both weapons, and
// sailing with them (the stick and the jump button give way to the boat's own buttons).
TEST_F(ScreenLayout, WhatShowsTogetherOnTheIslandStandsApart) {
    // Shown in both moments, on top of what each moment adds.
    const std::vector<std::string> hud{"Canvas/PauseButton", "Canvas/ExitButton",
                                       "Canvas/SableButton", "Canvas/WeaponButton",
                                       "BoatCanvas/BoatButton"};
    // Both moments use the same loaded scene in this order. On foot hides nothing, so it has to
    // come first: the steering buttons that sailing shows stay on until the next shape reloads the
    // island.
    const struct {
        const char* name;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    } moments[] = {
        {"on foot", {"Canvas/Joystick", "Canvas/JumpButton"}, {}},
        {"sailing",
         {"BoatCanvas/BoatLeft", "BoatCanvas/BoatRight", "BoatCanvas/BoatUp",
          "BoatCanvas/BoatDown"},
         {"Canvas/Joystick", "Canvas/JumpButton"}},
    };
    std::vector<std::string> problems;
    for (const Shape& shape : kShapes) {
        world.GetSubsystem<AdsStandIn>()->SetDelays({0, 0, 0, 1});
        Load("Island");
        input.SetScreenSize(shape.width, shape.height);
        for (int i = 0; i < 3; ++i) Frame();
        const std::optional<BannerArea> banner = ShowBanner();
        for (const auto& moment : moments) {
            std::vector<const SceneObject*> together;
            for (const auto* list : {&hud, &moment.shown})
                for (const std::string& path : *list) {
                    SceneObject* o = Child(path);
                    ASSERT_TRUE(o) << path;
                    o->SetActive(true);
                    together.push_back(o);
                }
            // These paths are dereferenced unchecked, which holds because the on foot moment has
            // already asserted that they exist.
            for (const std::string& path : moment.hidden) Child(path)->SetActive(false);
            world.GetSubsystem<UiSystem>()->RebuildLayouts();
            LayoutCheck check(std::string("Island ") + moment.name, shape, problems, banner);
            check.Together(together);
            // Together looked at overlaps alone. This adds edges, size, text and the banner for
            // each widget, with no others passed, so an overlap between two of them is not
            // reported twice.
            for (const SceneObject* o : together) check.Run(*o, {});
        }
    }
    std::ostringstream all;
    for (const std::string& p : problems) all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all.str();
}

// Tests the check itself: it spoils three buttons of the menu and expects exactly the messages
// they cause.
TEST_F(ScreenLayout, TheCheckSeesWidgetsOffTheScreenTooSmallOrOnEachOther) {
    Load("Menu");
    input.SetScreenSize(720, 1560);
    Frame();
    Frame();
    // The canvas scale here is 2/3, as 270 units come out as 180 px. So 900 units push Steam 600
    // px from its anchor, off a screen 720 px wide, and its label goes with it.
    Get<RectTransform>("Canvas/Menu/Steam").anchoredPosition = {900, 0};
    Get<RectTransform>("Canvas/Menu/YouTube").sizeDelta = {270, 60};
    Get<RectTransform>("Canvas/Menu/Continue").anchoredPosition = {0, 100};
    std::vector<std::string> problems;
    // The check takes its limits from the shape, not from the screen, so this entry has to match
    // the 720x1560 set above.
    LayoutCheck check("Menu", kShapes[4], problems);
    check.Run(Obj("Canvas"), {});
    // Messages from the walk come first, in tree order with a parent before its label. The overlap
    // comes last because targets are compared after the walk, and it is filed under whichever of
    // the two the walk met first.
    const std::vector<std::string> expected{
        "Menu at 9:19.5: Canvas/Menu/YouTube: is 180×40 px, under 1/12 of 720",
        "Menu at 9:19.5: Canvas/Menu/Steam: leaves the screen",
        "Menu at 9:19.5: Canvas/Menu/Steam/Label: leaves the screen",
        "Menu at 9:19.5: Canvas/Menu/Continue: overlaps Canvas/Menu/NewGame"};
    EXPECT_EQ(problems, expected);
}
