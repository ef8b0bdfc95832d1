#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/RenderLists.h"
#include "platform/media/VideoSystem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentList.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

// One kind of component and the list its system serves it from.
struct Served {
    std::string name;
    std::function<Component&(SceneObject&)> add;
    std::function<bool(World&, Component&)> listed;
};

// `Made` is the kind placed, T (Made or a base of it) the kind the list holds.
template <class T, class S, ServedList<T>& (S::*List)(), class Made = T>
Served Case(const char* name) {
    return {name, [](SceneObject& o) -> Component& { return o.AddComponent<Made>(); },
            [](World& w, Component& c) {
                return (w.GetSubsystem<S>()->*List)().Contains(static_cast<T&>(c));
            }};
}

std::vector<Served> Cases() {
    return {
        Case<AudioSource, AudioSystem, &AudioSystem::Sources>("AudioSource"),
        Case<Animator, AnimationSystem, &AnimationSystem::Animators>("Animator"),
        Case<ParticleEffect, ParticleSystem, &ParticleSystem::Effects>("ParticleEffect"),
        Case<VideoPlayer, VideoSystem, &VideoSystem::Players>("VideoPlayer"),
        Case<Canvas, UiSystem, &UiSystem::Canvases>("Canvas"),
        Case<TouchField, UiSystem, &UiSystem::TouchFields>("TouchField"),
        Case<Graphic, UiSystem, &UiSystem::Graphics, Image>("Image"),
        Case<Graphic, UiSystem, &UiSystem::Graphics, Text>("Text"),
        Case<Selectable, UiSystem, &UiSystem::Selectables, Button>("Button"),
        Case<Selectable, UiSystem, &UiSystem::Selectables, InputField>("InputField"),
        Case<Selectable, UiSystem, &UiSystem::Selectables, Slider>("Slider"),
        Case<Dropdown, UiSystem, &UiSystem::Dropdowns>("Dropdown"),
        Case<Selectable, UiSystem, &UiSystem::Selectables, Dropdown>("Dropdown as a widget"),
        Case<Camera, RenderLists, &RenderLists::Cameras>("Camera"),
        Case<Renderer, RenderLists, &RenderLists::Renderers>("Renderer"),
        Case<Light, RenderLists, &RenderLists::Lights>("Light"),
        Case<PostProcessLayer, RenderLists, &RenderLists::PostProcessLayers>("PostProcessLayer")};
}

// Runs a callback from its Tick, for changes made in the middle of a frame.
class Meddler : public Component {
public:
    static constexpr Phases kPhases = Phases::Tick;
    void Tick() {
        if (onTick) onTick();
        onTick = nullptr;
    }
    std::function<void()> onTick;
};

class ServedListTest : public ::testing::Test {
protected:
    ServedListTest() {
        RegisterEngineTypes();
        InstallEngineSubsystems(world);
    }
    void Frame() { world.Frame(1.0 / 60); }
    World world;
};

}  // namespace

TEST_F(ServedListTest, ListsFollowEnableDisableActivationAndDestruction) {
    for (const Served& s : Cases()) {
        SCOPED_TRACE(s.name);
        SceneObject& parent = world.CreateObject("Parent");
        SceneObject& o = world.CreateObject("Object", &parent);
        Component& c = s.add(o);
        EXPECT_TRUE(s.listed(world, c));
        c.SetEnabled(false);
        EXPECT_FALSE(s.listed(world, c));
        c.SetEnabled(true);
        EXPECT_TRUE(s.listed(world, c));
        parent.SetActive(false);
        EXPECT_FALSE(s.listed(world, c));
        // Enabling a component of an inactive object does not serve it yet.
        c.SetEnabled(false);
        c.SetEnabled(true);
        EXPECT_FALSE(s.listed(world, c));
        parent.SetActive(true);
        EXPECT_TRUE(s.listed(world, c));

        // Destroyed during a frame: served until the frame ends, like every other component.
        auto& meddler = world.CreateObject("Meddler").AddComponent<Meddler>();
        Frame();
        bool listedAfterDestroy = false;
        meddler.onTick = [&] {
            Destroy(c);
            listedAfterDestroy = s.listed(world, c);
        };
        const Handle gone = c.GetHandle();
        Frame();
        EXPECT_TRUE(listedAfterDestroy);
        EXPECT_EQ(ObjectTable::Get(gone), nullptr);

        // A whole object destroyed takes its components off the lists.
        Component& again = s.add(o);
        ASSERT_TRUE(s.listed(world, again));
        const Handle againGone = again.GetHandle();
        Destroy(parent);
        Frame();
        EXPECT_EQ(ObjectTable::Get(againGone), nullptr);
        Destroy(meddler.GetObject());
        Frame();
    }
}

TEST_F(ServedListTest, AComponentDisabledDuringTheFrameIsNotServedThatFrame) {
    // The animation system steps animators after the Tick phase: one disabled in a Tick is
    // skipped from that frame on, one enabled in a Tick is stepped that same frame.
    SceneObject& o = world.CreateObject("Animated");
    auto& animator = o.AddComponent<Animator>();
    auto& meddler = world.CreateObject("Meddler").AddComponent<Meddler>();
    Frame();
    auto* animation = world.GetSubsystem<AnimationSystem>();
    meddler.onTick = [&] { animator.SetEnabled(false); };
    Frame();
    EXPECT_EQ(animation->Animators().Count(), 0u);
    meddler.onTick = [&] { animator.SetEnabled(true); };
    Frame();
    EXPECT_EQ(animation->Animators().Snapshot(), std::vector<Animator*>{&animator});
}

TEST_F(ServedListTest, ASystemAddedAfterItsComponentsTakesThemInOnItsFirstWalk) {
    World bare;
    RegisterEngineTypes();
    SceneObject& o = bare.CreateObject("Early");
    auto& first = o.AddComponent<Animator>();
    auto& off = o.AddComponent<Animator>();
    off.SetEnabled(false);
    auto& animation = bare.AddSubsystem(std::make_unique<AnimationSystem>());
    auto& later = bare.CreateObject("Later").AddComponent<Animator>();
    EXPECT_EQ(animation.Animators().Snapshot(), (std::vector<Animator*>{&first, &later}));
}

namespace {

class Item : public Component {};

}  // namespace

// The list under the systems: changes during a walk neither skip nor repeat anything.
TEST_F(ServedListTest, WalksSurviveChangesMadeWhileTheyRun) {
    SceneObject& o = world.CreateObject("Items");
    std::vector<Item*> items(4);
    for (Item*& item : items) item = &o.AddComponent<Item>();
    auto& joiner = o.AddComponent<Item>();
    ComponentList list;
    // Added out of order: the list keeps creation order.
    for (int i : {2, 0, 3, 1}) list.Add(*items[i]);
    list.Add(*items[0]);  // twice is once
    EXPECT_EQ(list.Count(), 4u);

    std::vector<Component*> seen;
    list.ForEach([&](Component* c) {
        seen.push_back(c);
        if (c == items[1]) {
            list.Remove(*items[1]);  // itself
            list.Remove(*items[2]);  // the next one
            list.Add(joiner);        // waits for the next walk
            int inner = 0;
            list.ForEach([&](Component*) { ++inner; });  // a walk inside a walk
            EXPECT_EQ(inner, 2);                         // items 0 and 3; the joiner still waits
        }
    });
    EXPECT_EQ(seen, (std::vector<Component*>{items[0], items[1], items[3]}));
    seen.clear();
    list.ForEach([&](Component* c) { seen.push_back(c); });
    EXPECT_EQ(seen, (std::vector<Component*>{items[0], items[3], &joiner}));
    list.Remove(joiner);
    list.Remove(joiner);  // not in it: nothing
    EXPECT_FALSE(list.Contains(joiner));
    EXPECT_EQ(list.Count(), 2u);
}
