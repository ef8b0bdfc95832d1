#pragma once

#include <string>

#include "game/flow/FlowFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerHealth.h"

// A game world with objects made by code: flat ground, a player, and helpers to place and tag
// things. Layers are those of assets/project.json.
class CombatTest : public FlowTest {
protected:
    static constexpr int kDefault = 0, kGround = 3, kPlayer = 6, kEnemy = 7;

    SceneObject& Make(const std::string& name, glm::vec3 at = glm::vec3(0),
                      SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent);
        if (parent)
            o.GetTransform().SetLocalPosition(at);
        else
            o.GetTransform().SetPosition(at);
        return o;
    }
    // A 100 m square of walkable ground with its top at y = 0.
    SceneObject& Ground() {
        SceneObject& g = Make("Ground", {0, -1, 0});
        g.SetLayer(kGround);
        auto& box = g.AddComponent<BoxCollider>();
        box.SetSize({100, 2, 100});
        box.SetNavArea(NavMeshArea::Walkable);
        return g;
    }
    // A kinematic capsule tagged "Player" with PlayerHealth, standing on the ground at `at`.
    SceneObject& Player(glm::vec3 at) {
        SceneObject& p = Make("Player", at);
        p.SetTag("Player");
        p.SetLayer(kPlayer);
        p.AddComponent<RigidBody>().SetKinematic(true);
        p.AddComponent<CapsuleCollider>();
        p.AddComponent<PlayerHealth>();
        return p;
    }
    template <class C>
    C& Trigger(SceneObject& o, float radius = 0.5f) {
        C& c = o.AddComponent<C>();
        c.SetTrigger(true);
        if constexpr (std::is_same_v<C, SphereCollider>) c.SetRadius(radius);
        return c;
    }
};
