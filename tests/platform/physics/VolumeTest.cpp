#include <gtest/gtest.h>

#include "EventLog.h"
#include "PhysicsTestWorld.h"

namespace {

using Journal = std::vector<std::string>;

struct CountsEnters : Component {
    int enters = 0;
    void OnVolumeEnter(Collider&) override { ++enters; }
};
struct InheritsEnters : CountsEnters {};
struct CountsStaysPrivately : Component {
    int stays = 0;

private:
    void OnVolumeStay(Collider&) override { ++stays; }
};

class VolumeTest : public PhysicsTestWorld {
protected:
    EventLog& Log(SceneObject& o) {
        auto& log = o.AddComponent<EventLog>();
        log.journal = &journal;
        return log;
    }
    // A kinematic ball that glides along x, one unit a step when moved by Glide.
    SceneObject& Mover(const std::string& name, glm::vec3 at) {
        SceneObject& o = Ball(name, at, 0.25f);
        o.AddComponent<RigidBody>().SetKinematic(true);
        return o;
    }
    void Glide(SceneObject& o, int steps, float by = 1) {
        for (int i = 0; i < steps; ++i) {
            o.GetTransform().Translate(glm::vec3(by, 0, 0), Space::World);
            Steps(1);
        }
    }
    Journal Take() {
        Journal j = journal;
        journal.clear();
        return j;
    }
};

}  // namespace

TEST_F(VolumeTest, BodyPassingThroughAVolumeEntersStaysAndExits) {
    SceneObject& zone = Box("Zone", glm::vec3(0, 0, 0), glm::vec3(2.5f, 2, 2), true);
    Log(zone);
    SceneObject& ball = Mover("Ball", glm::vec3(-3, 0, 0));
    Log(ball);
    Steps(1);
    EXPECT_TRUE(Take().empty());
    Glide(ball, 2);  // at −1: its edge at −0.75 is inside the zone (to −1.25)
    EXPECT_EQ(Take(), (Journal{"Zone Enter Ball", "Ball Enter Zone"}));
    Glide(ball, 2);  // at 0, then 1
    EXPECT_EQ(Take(),
              (Journal{"Zone Stay Ball", "Ball Stay Zone", "Zone Stay Ball", "Ball Stay Zone"}));
    Glide(ball, 1);  // at 2: out
    EXPECT_EQ(Take(), (Journal{"Zone Exit Ball", "Ball Exit Zone"}));
    Glide(ball, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(VolumeTest, EventsSeeThePosesOfTheStepJustTaken) {
    SceneObject& zone = Box("Zone", glm::vec3(0, 0, 0), glm::vec3(2.5f, 2, 2), true);
    SceneObject& ball = Ball("Ball", glm::vec3(-3, 0, 0), 0.25f);
    auto& body = ball.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity(glm::vec3(10, 0, 0));
    float enteredAt = 0;
    Log(zone).react = [&](EventLog&, const std::string& kind, Collider& other) {
        if (kind == "Enter") enteredAt = other.GetTransform().Position().x;
    };
    Steps(8);  // −2.8, −2.6 … −1.6 are outside; −1.4 puts the ball's edge inside the zone
    EXPECT_EQ(Take(), (Journal{"Zone Enter Ball"}));
    EXPECT_NEAR(enteredAt, -1.4f, 1e-4f);
}

TEST_F(VolumeTest, NothingIsLostOrDoubledWhenAVolumeAndABodyStartOverlapping) {
    SceneObject& zone = Box("Zone", glm::vec3(0), glm::vec3(4), true);
    Log(zone);
    SceneObject& ball = Ball("Ball", glm::vec3(0));
    Log(ball);
    ball.AddComponent<RigidBody>().SetUseGravity(false);
    world.Frame(0.1);  // five steps in one frame
    EXPECT_EQ(Take(),
              (Journal{"Zone Enter Ball", "Ball Enter Zone", "Zone Stay Ball", "Ball Stay Zone",
                       "Zone Stay Ball", "Ball Stay Zone", "Zone Stay Ball", "Ball Stay Zone",
                       "Zone Stay Ball", "Ball Stay Zone"}));
}

TEST_F(VolumeTest, PairsNeedABodyOrACharacterControllerOnOneSide) {
    SceneObject& zone = Box("Zone", glm::vec3(0), glm::vec3(4), true);
    Log(zone);
    Log(Box("Wall", glm::vec3(1.5f, 0, -1.5f), glm::vec3(0.5f)));             // static solid: no
    Log(Box("Other zone", glm::vec3(1.5f, 0, 1.5f), glm::vec3(0.5f), true));  // static volume: no
    SceneObject& kinematic = Box("Platform", glm::vec3(0, 1, 0));
    kinematic.AddComponent<RigidBody>().SetKinematic(true);  // kinematic body: yes
    Log(kinematic);
    SceneObject& walker = world.CreateObject("Walker");
    walker.GetTransform().SetPosition(glm::vec3(0, -1, 0));
    walker.AddComponent<CharacterController>();  // character controller: yes
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"Zone Enter Platform", "Platform Enter Zone", "Zone Enter Walker"}));
}

TEST_F(VolumeTest, ABodysOwnCollidersNeverMeetAndChildVolumesReportToTheBody) {
    SceneObject& player = Ball("Player", glm::vec3(0));
    player.AddComponent<RigidBody>().SetUseGravity(false);
    Log(player);
    SceneObject& blade = world.CreateObject("Blade", &player);
    blade.GetTransform().SetLocalPosition(glm::vec3(0, 0, 0.9f));
    auto& edge = blade.AddComponent<BoxCollider>();
    edge.SetSize(glm::vec3(1, 1, 1.4f));  // from z = 0.2, inside the player's ball, to 1.6
    edge.SetTrigger(true);
    Log(blade);
    SceneObject& enemy = Box("Enemy", glm::vec3(0, 0, 1.5f));
    Log(enemy);
    Steps(1);
    // The blade touches the player's own ball and the enemy; only the enemy counts, and the player
    // hears it too, after the blade.
    EXPECT_EQ(Take(), (Journal{"Blade Enter Enemy", "Player Enter Enemy", "Enemy Enter Blade"}));
}

TEST_F(VolumeTest, ASideThatLeavesInsideACallbackGetsNoMoreCallsAndTheOtherSideItsExit) {
    struct Case {
        const char* name;
        bool zoneActs;  // the zone reacts to its enter, else the ball does
        std::function<void(EventLog&)> leave;
        Journal expected;
    };
    const Case cases[] = {
        {"destroyed",
         true,
         [](EventLog& l) { Destroy(l.GetObject()); },
         {"Zone Enter Ball", "Ball Enter Zone", "Ball Exit Zone"}},
        {"deactivated",
         true,
         [](EventLog& l) { l.GetObject().SetActive(false); },
         {"Zone Enter Ball", "Ball Enter Zone", "Ball Exit Zone"}},
        {"collider disabled",
         true,
         [](EventLog& l) { l.GetObject().GetComponent<Collider>()->SetEnabled(false); },
         {"Zone Enter Ball", "Ball Enter Zone", "Ball Exit Zone"}},
        {"body destroyed",
         false,
         [](EventLog& l) { Destroy(l.GetObject()); },
         {"Zone Enter Ball", "Ball Enter Zone", "Zone Exit Ball"}},
    };
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& zone = Box("Zone", glm::vec3(0, 0, z), glm::vec3(4), true);
        SceneObject& ball = Mover("Ball", glm::vec3(0, 0, z));
        z += 10;
        EventLog& zoneLog = Log(zone);
        EventLog& ballLog = Log(ball);
        (c.zoneActs ? zoneLog : ballLog).react = [&c](EventLog& l, const std::string& kind,
                                                      Collider&) {
            if (kind == "Enter") c.leave(l);
        };
        const Ref<SceneObject> objects[] = {&zone, &ball};
        world.Frame(0.1);  // five steps: after the first, nothing more
        EXPECT_EQ(Take(), c.expected);
        Steps(3);
        EXPECT_TRUE(Take().empty());
        for (const Ref<SceneObject>& o : objects)
            if (o) Destroy(*o);
        Steps(1);
        Take();
    }
}

TEST_F(VolumeTest, CallbacksGoOnlyToTypesThatTakeThemAsComponentsComeAndGo) {
    // What each type overrides, itself or through a base; one that cannot be named from outside
    // still counts.
    EXPECT_EQ(TypeRegistry::Of<CountsEnters>().physicsCallbacks, kOnVolumeEnter);
    EXPECT_EQ(TypeRegistry::Of<InheritsEnters>().physicsCallbacks, kOnVolumeEnter);
    EXPECT_EQ(TypeRegistry::Of<CountsStaysPrivately>().physicsCallbacks, kOnVolumeStay);
    EXPECT_EQ(TypeRegistry::Of<EventLog>().physicsCallbacks,
              kOnVolumeEnter | kOnVolumeStay | kOnVolumeExit | kOnCollision);
    EXPECT_EQ(TypeRegistry::Of<RigidBody>().physicsCallbacks, 0);

    SceneObject& zone = Box("Zone", glm::vec3(0), glm::vec3(4), true);
    auto& enters = zone.AddComponent<InheritsEnters>();
    SceneObject& ball = Mover("Ball", glm::vec3(0));
    auto& stays = ball.AddComponent<CountsStaysPrivately>();
    EXPECT_EQ(zone.PhysicsCallbacks(), kOnVolumeEnter);
    Steps(3);
    EXPECT_EQ(enters.enters, 1);
    EXPECT_EQ(stays.stays, 2);
    // A component added while the pair stays hears the next stay, and nothing once it is gone.
    EventLog& log = Log(zone);
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"Zone Stay Ball"}));
    Destroy(log);
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"Zone Stay Ball"}));  // it goes at the end of this frame
    EXPECT_EQ(zone.PhysicsCallbacks(), kOnVolumeEnter);
    Glide(ball, 5);
    Glide(ball, 5, -1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(enters.enters, 2);
    EXPECT_EQ(stays.stays, 8);  // 4, then at 1 and 2 going out and 1 and 0 coming back
}

TEST_F(VolumeTest, APairNobodyHearsIsNotKeptAndALateListenerHearsItEnter) {
    // Neither side takes volume callbacks, so the pair is not tested; a listener that comes while
    // the ball is inside hears an enter, then stays, and the exit when it leaves.
    Box("Zone", glm::vec3(0), glm::vec3(4), true);
    SceneObject& ball = Mover("Ball", glm::vec3(0));
    Steps(3);
    Log(ball);
    Steps(2);
    EXPECT_EQ(Take(), (Journal{"Ball Enter Zone", "Ball Stay Zone"}));
    Glide(ball, 3);
    EXPECT_EQ(Take(), (Journal{"Ball Stay Zone", "Ball Stay Zone", "Ball Exit Zone"}));
}

TEST_F(VolumeTest, ReactivatedVolumeEntersAgainOnce) {
    SceneObject& zone = Box("Zone", glm::vec3(0), glm::vec3(4), true);
    Log(zone);
    Mover("Ball", glm::vec3(0));
    Steps(2);
    EXPECT_EQ(Take(), (Journal{"Zone Enter Ball", "Zone Stay Ball"}));
    zone.SetActive(false);
    Steps(1);
    EXPECT_TRUE(Take().empty());
    zone.SetActive(true);
    Steps(2);
    EXPECT_EQ(Take(), (Journal{"Zone Enter Ball", "Zone Stay Ball"}));
}

TEST_F(VolumeTest, AnObjectWaitingForDestructionIsLeftOutOfTheNextStep) {
    SceneObject& zone = Box("Zone", glm::vec3(0), glm::vec3(4), true);
    Log(zone);
    SceneObject& ball = Mover("Ball", glm::vec3(0));
    Log(ball);
    Steps(1);
    Take();
    Destroy(ball);  // goes at the end of the next frame; physics lets it go at once
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"Zone Exit Ball"}));
}

TEST_F(VolumeTest, EveryShapePairOverlapsExactlyWhenItTouches) {
    // Half widths along x of each shape as placed: a box of 1, turned 45° about y (so √½ wide),
    // a sphere of radius 0.5 and a capsule lying along x (1.5 from its centre to an end).
    enum Kind { kBox, kTurnedBox, kSphere, kCapsule };
    auto make = [this](Kind kind, const std::string& name, glm::vec3 at,
                       bool trigger) -> SceneObject& {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        Collider* c = nullptr;
        switch (kind) {
            case kBox:
                c = &o.AddComponent<BoxCollider>();
                break;
            case kTurnedBox:
                o.GetTransform().SetEulerAngles(glm::vec3(0, 45, 0));
                c = &o.AddComponent<BoxCollider>();
                break;
            case kSphere:
                c = &o.AddComponent<SphereCollider>();
                break;
            case kCapsule: {
                auto& capsule = o.AddComponent<CapsuleCollider>();
                capsule.SetHeight(3);
                capsule.SetDirection(CapsuleDirection::X);
                c = &capsule;
                break;
            }
        }
        c->SetTrigger(trigger);
        return o;
    };
    const float reach[] = {0.5f, std::sqrt(0.5f), 0.5f, 1.5f};
    float z = 0;
    for (Kind volume : {kBox, kTurnedBox, kSphere, kCapsule})
        for (Kind body : {kBox, kTurnedBox, kSphere, kCapsule})
            // Bullet rounds box edges by its 4 cm margin: a turned box reaches 1.7 cm less far.
            // The last gap puts the body at the volume's centre.
            for (float gap : {-0.02f, 0.02f, -(reach[volume] + reach[body])}) {
                SCOPED_TRACE(testing::Message()
                             << "volume " << volume << ", body " << body << ", gap " << gap);
                SceneObject& zone = make(volume, "Zone", glm::vec3(0, 0, z), true);
                Log(zone);
                SceneObject& ball =
                    make(body, "Ball", glm::vec3(reach[volume] + reach[body] + gap, 0, z), false);
                ball.AddComponent<RigidBody>().SetKinematic(true);
                z += 10;
                Steps(1);
                EXPECT_EQ(Take(), gap < 0 ? Journal{"Zone Enter Ball"} : Journal{});
                zone.SetActive(false);
                ball.SetActive(false);
                Take();
            }
}

TEST_F(VolumeTest, ABodysCollidersOutliveItWhereverTheyHaveMoved) {
    SceneObject& cart = world.CreateObject("Cart");
    cart.AddComponent<RigidBody>().SetKinematic(true);
    SceneObject& lamp = Box("Lamp", glm::vec3(0), glm::vec3(1), true);
    lamp.GetTransform().SetParent(&cart.GetTransform());
    Steps(1);  // the lamp's volume now moves with the cart
    ASSERT_EQ(lamp.GetComponent<Collider>()->AttachedRigidBody(), cart.GetComponent<RigidBody>());
    lamp.GetTransform().SetParent(nullptr);
    cart.GetComponent<RigidBody>()->SetEnabled(false);  // before a step notices the lamp left
    EXPECT_EQ(lamp.GetComponent<Collider>()->AttachedRigidBody(), nullptr);
    Destroy(cart);
    Steps(1);
    Log(lamp);
    Mover("Ball", glm::vec3(0));
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"Lamp Enter Ball"}));
}
