/*
 * Checks the island's story components one by one in small scenes built by hand, without loading
 * the real level. Each test makes the objects, wires their public fields, then calls the volume
 * handlers directly or moves the player's body, and steps time to see what changed. Results are
 * read from object state, from counters raised by the wired events, and from the string store,
 * through which piers and the lock keep their progress. Most delays are checked by running to just
 * before and just after the expected moment, so a changed duration in a component shows up here.
 */
#include "StoryFixture.h"
#include "enemies/Enemy.h"
#include "enemies/TrollThrower.h"
#include "enemies/TrotilSpawner.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/Outline.h"
#include "platform/media/VideoPlayer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "story/BeastBehaviour.h"
#include "story/BurgerBehaviour.h"
#include "story/DialogueSwitch.h"
#include "story/DoorInteraction.h"
#include "story/FoodActivator.h"
#include "story/LockUI.h"
#include "story/MushroomChecker.h"
#include "story/MushroomCollector.h"
#include "story/RunOver.h"
#include "story/ShipScreamer.h"
#include "story/TVBehaviour.h"
#include "water/BoatSwitch.h"
#include "water/Pier.h"

// Shared ground for the device tests: one player body, an optional dialogue screen, and a tally of
// raised events that the tests read by slot number.
class StoryDevices : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // The body starts far from the origin, where the devices with a range are built, so
        // nothing reacts to it by distance until a test moves it.
        body = &Player({50, 1, 50});
    }
    // The handlers are given this collider when the player is meant. It is dereferenced unchecked,
    // so the body must carry a CapsuleCollider.
    Collider& PlayerCollider() { return *body->GetComponent<CapsuleCollider>(); }
    // An event whose raising is counted in `raised[slot]`; dialogue events also show the screen.
    SceneEvent Counted(int slot, bool showsScreen) {
        SceneEvent e;
        // The slot and the flag are captured by value, so the listener stays good after this
        // function returns. The screen is read through the fixture when the event is raised, so a
        // test passing true must have set it by then.
        e.AddListener([this, slot, showsScreen] {
            ++raised[slot];
            if (showsScreen) screen->SetActive(true);
        });
        return e;
    }
    SceneObject* body = nullptr;
    // Stays null unless a test makes a screen; the beast test is the one that does.
    SceneObject* screen = nullptr;
    // Slots 0 to 4, given meaning by each test. The troll test fills all five: four dialogues and
    // the skip.
    int raised[5] = {};
};

TEST_F(StoryDevices, TheBeastRunsBothDialoguesTheChaseAndTheBoat) {
    screen = &Make("DialogueCanvas");
    screen->SetActive(false);
    SceneObject& beastObj = Make("Beast", {0, 1, 0});
    SphereCollider& trigger = Trigger<SphereCollider>(beastObj, 3);
    beastObj.AddComponent<NavAgent>();
    BeastBehaviour& beast = beastObj.AddComponent<BeastBehaviour>();
    AnimatorOn(beastObj, "hasIncreased");
    beast.UI = screen;
    // Slots 0 and 1 open the screen when raised, which matters because the beast waits for that
    // screen to close before it goes on. Skip, in slot 2, is just counted.
    beast.dialogues = {Counted(0, true), Counted(1, true)};
    beast.skip = Counted(2, false);
    beast.trotilSpawner = &Make("Spawner");
    beast.trotilSpawner->SetActive(false);
    beast.barrier = &Make("Barrier");
    beast.afterLab = &Make("AfterLab");
    beast.afterLab->SetActive(false);
    beast.trap = &Make("Trap");
    beast.trap->SetActive(false);
    beast.flowerPile = &Make("Flowers");
    beast.flowerPile->SetActive(false);
    beast.tip = &Make("Tip");
    beast.tip->SetActive(false);
    beast.smoke = T("BeastSmoke");
    // Forty units along x from the beast's start, so the later jump can be told from the x
    // position alone.
    beast.finalPos = &Make("FarShore", {40, 1, 0}).GetTransform();
    beast.pier1 = &Make("1").AddComponent<Pier>();
    beast.pier2 = &Make("2").AddComponent<Pier>();
    // Held separately because the beast is destroyed at the end of the fight, and its fields can't
    // be read after that.
    SceneObject& trap = *beast.trap;
    SceneObject& flowers = *beast.flowerPile;
    beast.firstTime = false;  // the entry raises dialogueNum's dialogue whatever firstTime says
    PlayerController& controller = body->AddComponent<PlayerController>();
    BoatSwitch& boat = Make("Boat").AddComponent<BoatSwitch>();
    boat.player = &controller;
    boat.trotil = &Make("BoatDrops").AddComponent<TrotilSpawner>();
    boat.trotil->SetEnabled(false);
    Frame();
    // Set by hand, as the piers here have no volumes for the player to walk into. The button is
    // pressed for both boarding and leaving under this flag.
    boat.pierIsNear = true;
    // A ride before the fight is a plain one: no dynamite, and the beast waits where it is.
    auto ride = [&] {
        // The same button boards and then leaves. The dynamite flag is read between the two
        // presses, since leaving switches it off again in the chase.
        boat.PressButton();
        Frame();
        EXPECT_TRUE(boat.Sailing());
        const bool dropping = boat.trotil->IsEnabled();
        boat.PressButton();
        Frame();
        EXPECT_FALSE(boat.Sailing());
        return dropping;
    };
    EXPECT_FALSE(ride());
    EXPECT_EQ(beast.dialogueNum, 0);
    EXPECT_NEAR(beastObj.GetTransform().Position().x, 0, 0.01f);
    EXPECT_EQ(raised[1], 0);
    // A plain ride must not write pier progress; the key first appears when the fight starts.
    EXPECT_FALSE(store->HasKey("Pier1"));

    beast.OnVolumeEnter(PlayerCollider());
    EXPECT_EQ(raised[0], 1);
    EXPECT_TRUE(trigger.IsEnabled());  // only firstTime switches the trigger off
    beast.OnVolumeExit(PlayerCollider());
    EXPECT_EQ(raised[2], 1);  // skip, once
    // Longer than the whole delay before the fight, to prove that the delay is counted from the
    // closing of the screen and not from the dialogue's start.
    Run(2);
    EXPECT_FALSE(beast.trotilSpawner->ActiveSelf());  // the dialogue is still up
    screen->SetActive(false);
    // 0.75 s is still too early and 0.75 + 0.1 = 0.85 s is late enough, which brackets the 0.8 s
    // delay.
    Run(0.75);
    EXPECT_FALSE(beast.trotilSpawner->ActiveSelf());
    Run(0.1);
    EXPECT_TRUE(beast.trotilSpawner->ActiveSelf());
    EXPECT_TRUE(beast.afterLab->ActiveSelf());
    EXPECT_FALSE(beast.barrier->ActiveSelf());
    EXPECT_TRUE(beast.animator->GetBool("hasIncreased"));
    EXPECT_EQ(beast.agent->Speed(), 3);
    EXPECT_EQ(store->GetString("Pier1"), "true");
    EXPECT_EQ(store->GetString("Pier2"), "true");

    // Boarding in the chase: the boat's dynamite takes over and the beast jumps to the far shore.
    boat.PressButton();
    Frame();
    EXPECT_TRUE(boat.Sailing());
    EXPECT_TRUE(boat.trotil->IsEnabled());
    EXPECT_FALSE(beast.trotilSpawner->ActiveSelf());
    EXPECT_EQ(beast.dialogueNum, 1);
    EXPECT_EQ(store->GetString("Pier1"), "false");
    EXPECT_NEAR(beastObj.GetTransform().Position().x, 40, 0.01f);
    EXPECT_TRUE(beast.trap->ActiveSelf());
    EXPECT_EQ(Named("BeastSmoke"), 1);
    // The tip comes up between 1.6 s and 1.75 s after boarding, so both sides of the moment are
    // checked.
    Run(1.6);
    EXPECT_FALSE(beast.tip->ActiveSelf());
    Run(0.15);
    EXPECT_TRUE(beast.tip->ActiveSelf());

    // Leaving the boat: the second dialogue, and the dynamite lying about is cleared.
    Spawn("Dynamite", {5, 1, 5});
    boat.PressButton();
    Frame();
    EXPECT_FALSE(boat.Sailing());
    EXPECT_FALSE(boat.trotil->IsEnabled());
    EXPECT_EQ(store->GetString("Pier2"), "false");
    // The second dialogue and the clearing of the dynamite are checked one frame after the boat
    // has been left.
    Frame();
    EXPECT_EQ(raised[1], 1);
    EXPECT_EQ(Named("Dynamite"), 0);
    screen->SetActive(false);
    // Again just past the 0.8 s wait after the screen closes. The beast then removes itself, swaps
    // the trap for the flowers and leaves Pier2 at "false".
    Run(0.9);
    EXPECT_FALSE(world.Find("Beast"));
    EXPECT_TRUE(flowers.ActiveSelf());
    EXPECT_FALSE(trap.ActiveSelf());
    EXPECT_EQ(store->GetString("Pier2"), "false");
    // With the beast gone, a ride is a plain one again.
    EXPECT_FALSE(ride());
}

TEST_F(StoryDevices, TheLockOpensByTheCodeInAnyCaseAndStaysOpenByEitherKey) {
    struct Case {
        const char* typed;
        bool opens;
    };
    // Typed codes are compared without regard to case but otherwise whole: "QuiltMaze" opens,
    // while a trailing space or a mere part of the code does not.
    for (const Case& c :
         {Case{"QuiltMaze", true}, Case{"quiltmaze ", false}, Case{"maze", false}}) {
        SCOPED_TRACE(c.typed);
        // A case that opens the lock stores the password, which would open the next case's lock as
        // soon as it woke. The store is emptied and the old scene removed, except for the player's
        // body.
        store->DeleteAll();
        for (SceneObject* r : world.ActiveScene().Roots())
            if (r != body) Destroy(*r);
        Frame();
        SceneObject& gate = Make("Gate");
        MushroomChecker& checker = gate.AddComponent<MushroomChecker>();
        checker.SetEnabled(false);
        SceneObject& panel = Make("Panel");
        panel.SetActive(false);
        InputField& field = Make("Code").AddComponent<InputField>();
        SceneObject& lockObj = Make("Lock");
        // Kept inactive while its fields are filled, because the lock checks the stored keys when
        // it becomes active and needs the password and checker by then.
        lockObj.SetActive(false);
        LockUI& lock = lockObj.AddComponent<LockUI>();
        lock.lockPanel = &panel;
        lock.inputField = &field;
        lock.checker = &checker;
        lock.hintText = &Make("Hint");
        lock.rewardMessage = &Make("Reward");
        lock.rewardMessage->SetActive(false);
        lock.password = "quiltmaze";
        lockObj.SetActive(true);
        Frame();

        lock.OnVolumeEnter(PlayerCollider());
        EXPECT_TRUE(panel.ActiveSelf());
        EXPECT_EQ(Time::TimeScale(), 0);
        field.SetText(c.typed);
        lock.CheckPassword();
        EXPECT_EQ(checker.IsEnabled(), c.opens);
        EXPECT_EQ(lockObj.ActiveSelf(), !c.opens);
        EXPECT_EQ(lock.rewardMessage->ActiveSelf(), c.opens);
        EXPECT_EQ(Time::TimeScale(), 0);  // the lock never restores the time scale
        // A refused code stores nothing, so the emptied store gives back an empty string.
        EXPECT_EQ(store->GetString("Password"), c.opens ? "quiltmaze" : "");
        EXPECT_EQ(store->HasKey("FoodKilled"), c.opens);
        // Put back by the test, or the next case would begin with time already stopped and its
        // check for zero on entry would prove nothing.
        Time::SetTimeScale(1);
    }

    // Each stored key alone opens a new lock at once; anything else leaves it shut.
    struct Stored {
        const char* password;
        const char* food;
        bool open;
    };
    // The first row has just the password, the second just the food key. The third shows that
    // stored values are matched exactly: "QUILTMAZE" fails here though typed codes ignore case.
    for (const Stored& s : {Stored{"quiltmaze", "", true}, Stored{"", "true", true},
                            Stored{"QUILTMAZE", "yes", false}}) {
        store->SetString("Password", s.password);
        store->SetString("FoodKilled", s.food);
        SceneObject& gate = Make("Gate");
        MushroomChecker& checker = gate.AddComponent<MushroomChecker>();
        checker.SetEnabled(false);
        SceneObject& lockObj = Make("Lock");
        lockObj.SetActive(false);
        LockUI& lock = lockObj.AddComponent<LockUI>();
        lock.checker = &checker;
        lock.password = "quiltmaze";
        // No frame follows, so the lock must have read the store and opened during the activation
        // itself.
        lockObj.SetActive(true);
        EXPECT_EQ(checker.IsEnabled(), s.open) << s.password << s.food;
        EXPECT_EQ(lockObj.ActiveSelf(), !s.open);
    }
}

TEST_F(StoryDevices, TheBurgerEncounterDropsDynamiteThenOpensTheLock) {
    SceneObject& lockObj = Make("Lock");
    LockUI& lock = lockObj.AddComponent<LockUI>();
    lock.password = "quiltmaze";
    lock.checker = &Make("Gate").AddComponent<MushroomChecker>();
    lock.checker->SetEnabled(false);
    Outline& outline = lockObj.AddComponent<Outline>();
    outline.SetEnabled(false);
    SphereCollider& lockTrigger = Trigger<SphereCollider>(lockObj, 2);
    lockTrigger.SetEnabled(false);
    // Turns on both the outline and the trigger, which start disabled so that the change can be
    // seen.
    lock.Activate();
    EXPECT_TRUE(outline.IsEnabled());
    EXPECT_TRUE(lockTrigger.IsEnabled());

    SceneObject& burgerObj = Make("Burger");
    BurgerBehaviour& burger = burgerObj.AddComponent<BurgerBehaviour>();
    burger.burgerUsual = &Make("Usual");
    burger.burgerUnusual = &Make("Unusual");
    burger.burgerUnusual->SetActive(false);
    burger.spawner = &Make("Drops").AddComponent<TrotilSpawner>();
    burger.spawner->SetEnabled(false);
    burger.lockUI = &lock;
    SceneObject& food = Make("Food");
    food.AddComponent<FoodActivator>().burger = &burger;
    Frame();

    burger.OnVolumeEnter(PlayerCollider());
    EXPECT_FALSE(burger.burgerUsual->ActiveSelf());
    EXPECT_TRUE(burger.burgerUnusual->ActiveSelf());
    // Destroying the food is what starts the dynamite: its FoodActivator passes the news to the
    // burger, which has already changed shape on the player's entry.
    Destroy(food);
    Frame();
    EXPECT_TRUE(burger.spawner->IsEnabled());
    // The dynamite lasts between 15.4 s and 15.4 + 0.15 = 15.55 s; when it stops, the lock opens.
    Run(15.4);
    EXPECT_TRUE(lockObj.ActiveSelf());
    Run(0.15);
    EXPECT_FALSE(burger.spawner->IsEnabled());
    EXPECT_FALSE(lockObj.ActiveSelf());
    EXPECT_TRUE(lock.checker->IsEnabled());
    EXPECT_EQ(store->GetString("FoodKilled"), "true");
    // The password stays unset, which shows the lock was opened by way of the food key and not by
    // the code.
    EXPECT_EQ(store->GetString("Password"), "");
}

TEST_F(StoryDevices, TheTrollFightsOnlyAtExactlyTwentyMushrooms) {
    for (int mushrooms : {19, 20, 21}) {
        SCOPED_TRACE(mushrooms);
        // The counters belong to the fixture and outlive a pass of the loop, so they start again
        // from zero for each mushroom count.
        for (int& r : raised) r = 0;
        MushroomCollector& collector = Make("Collector").AddComponent<MushroomCollector>();
        SceneObject& troll = Make("EnemyTroll");
        SphereCollider& trigger = Trigger<SphereCollider>(troll, 4);
        TrollThrower& thrower = troll.AddComponent<TrollThrower>();
        thrower.SetEnabled(false);
        DialogueSwitch& sw = troll.AddComponent<DialogueSwitch>();
        sw.collector = &collector;
        // Slot 0 is the first meeting, 1 is for too few mushrooms, 2 for exactly twenty, 3 for too
        // many. Slot 4 counts the skip raised on leaving.
        sw.dialogues = {Counted(0, false), Counted(1, false), Counted(2, false), Counted(3, false)};
        sw.skip = Counted(4, false);
        sw.trollAnimator = &AnimatorOn(troll, "hasChanged");
        sw.fenceAnimator = &AnimatorOn(Make("Fence"), "hasTrolled");
        sw.tableText = &Make("Table").AddComponent<Text>();
        sw.tableText->SetText("вход = 20");
        sw.flower = &Make("Flower");
        sw.flower->SetActive(false);
        sw.tip = &Make("TrollTip");
        sw.tip->SetActive(false);
        Frame();
        collector.mushrooms = mushrooms;
        sw.OnVolumeEnter(PlayerCollider());  // the first meeting, whatever the count
        sw.OnVolumeExit(PlayerCollider());
        // The second entry is the one that looks at the count: 19 raises slot 1, 20 raises slot 2
        // and 21 raises slot 3.
        sw.OnVolumeEnter(PlayerCollider());
        EXPECT_EQ(raised[0], 1);
        EXPECT_EQ(raised[4], 1);
        EXPECT_EQ(raised[1], mushrooms <= 19 ? 1 : 0);
        EXPECT_EQ(raised[2], mushrooms == 20 ? 1 : 0);
        EXPECT_EQ(raised[3], mushrooms >= 21 ? 1 : 0);
        // At twenty, the table's price has changed and the trigger is off by 3.4 s. The thrower
        // and the tip are checked later, at 3.4 + 4 = 7.4 s.
        Run(3.4);
        EXPECT_EQ(sw.tableText->GetText(), mushrooms == 20 ? "вход = 21" : "вход = 20");
        EXPECT_EQ(trigger.IsEnabled(), mushrooms != 20);
        Run(4);
        EXPECT_EQ(thrower.IsEnabled(), mushrooms == 20);
        EXPECT_EQ(sw.tip->ActiveSelf(), mushrooms == 20);
        // Taken before the troll is destroyed, since the switch holding the pointer goes with it.
        // The flower must appear on the troll's end whatever the count was.
        SceneObject& flower = *sw.flower;
        Destroy(troll);
        Frame();
        EXPECT_TRUE(flower.ActiveSelf());
    }
}

TEST_F(StoryDevices, TheDoorStartsTheChaseOnEAndTheFinishEndsIt) {
    SceneObject& enemyObj = Make("Chaser", {0, 1, 30});
    NavAgent& agent = enemyObj.AddComponent<NavAgent>();
    AudioSource& roar = enemyObj.AddComponent<AudioSource>();
    roar.clip = &AudioClip::Tone(200, 1);
    Enemy& enemy = enemyObj.AddComponent<Enemy>();
    enemy.health = 100;
    PlayerController& controller = body->AddComponent<PlayerController>();
    controller.moveSpeed = 8;
    SceneObject& door = Make("Door", {0, 1, 0});
    DoorInteraction& d = door.AddComponent<DoorInteraction>();
    d.doorAnimator = &AnimatorOn(door, "isOpened");
    SceneObject& gate = Make("ChaseGate");
    d.gateAnimator = &AnimatorOn(gate, "hasMushrooms,pastGate");
    d.enemyRun = &agent;
    d.whatIsPlayer = Mask(kPlayer);
    d.sightRange = 3;
    // Sixty units from the door, so the two sight ranges of 3 never overlap and each end of the
    // chase is tested alone.
    SceneObject& finish = Make("Finish", {0, 1, 60});
    RunOver& run = finish.AddComponent<RunOver>();
    // A gate of its own, apart from the door's, so that "hasMushrooms" on the other one can be put
    // down to the door.
    run.gateAnimator = &AnimatorOn(Make("FinishGate"), "hasMushrooms,pastGate");
    run.enemyRun = &enemy;
    run.whatIsPlayer = Mask(kPlayer);
    run.sightRange = 3;
    Frame();
    EXPECT_TRUE(run.gateAnimator->GetBool("hasMushrooms"));  // open from the start

    input.KeyDown(Key::E);  // E far from the door: nothing
    Frame();
    // The key is let go and a frame run, so that the press at the door counts as a new one.
    input.KeyUp(Key::E);
    Frame();
    EXPECT_TRUE(d.IsEnabled());
    // Two units from the door, inside its range of 3. The body is moved through its transform, so
    // physics is synced before the frame that looks for the player.
    body->GetTransform().SetPosition({0, 1, 2});
    Physics::SyncTransforms();
    Frame();
    EXPECT_FALSE(d.doorAnimator->GetBool("isOpened"));  // near, but no E
    input.KeyDown(Key::E);
    Frame();
    input.KeyUp(Key::E);
    EXPECT_TRUE(d.doorAnimator->GetBool("isOpened"));
    EXPECT_TRUE(d.gateAnimator->GetBool("hasMushrooms"));
    EXPECT_EQ(agent.Speed(), 8);
    EXPECT_TRUE(roar.IsPlaying());
    // The door switches itself off once used, so a further E can't start the chase again.
    EXPECT_FALSE(d.IsEnabled());

    // One unit short of the finish and within its range of 3. Reaching it halves the chaser's
    // health from 100 to 50 and drops the player's speed from 8 to 3.5.
    body->GetTransform().SetPosition({0, 1, 59});
    Physics::SyncTransforms();
    Frame();
    EXPECT_EQ(enemy.health, 50);
    EXPECT_EQ(controller.moveSpeed, 3.5f);
    EXPECT_TRUE(run.gateAnimator->GetBool("pastGate"));
    EXPECT_FALSE(run.IsEnabled());
}

TEST_F(StoryDevices, TheShipScareAndTheScreenReactToWhoComes) {
    SceneObject& sable = Make("Sable");
    sable.SetActive(false);
    SceneObject& ship = Make("Ship");
    ShipScreamer& scare = ship.AddComponent<ShipScreamer>();
    scare.sable = &sable;
    scare.screamer = &Make("Screamer");
    scare.screamer->SetActive(false);
    // Stands for something other than the player: the ship accepts it, while the screen must
    // ignore it.
    Collider& crate = Make("Crate").AddComponent<BoxCollider>();
    scare.OnVolumeEnter(crate);
    EXPECT_FALSE(scare.screamer->ActiveSelf());  // no sabre yet
    sable.SetActive(true);
    scare.OnVolumeEnter(crate);  // any collider will do once the sabre is out
    EXPECT_TRUE(scare.screamer->ActiveSelf());

    const Color kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};
    SceneObject& tv = Make("TV");
    Image& display = tv.AddComponent<Image>();
    display.color = kBlack;
    VideoPlayer& clip = tv.AddComponent<VideoPlayer>();
    // Keeps the clip from starting by itself, so playback is left to the player's coming and
    // going.
    clip.playOnAwake = false;
    TVBehaviour& screenComp = tv.AddComponent<TVBehaviour>();
    screenComp.clip = &clip;
    Frame();
    screenComp.OnVolumeEnter(crate);
    EXPECT_EQ(display.color, kBlack);
    screenComp.OnVolumeEnter(PlayerCollider());
    EXPECT_EQ(display.color, kWhite);
    // Leaving turns the display black again and stops the clip.
    screenComp.OnVolumeExit(PlayerCollider());
    EXPECT_EQ(display.color, kBlack);
    EXPECT_FALSE(clip.IsPlaying());
}
