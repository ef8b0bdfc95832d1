#pragma once

#include <string>

#include "game/flow/FlowFixture.h"
#include "platform/assets/Assets.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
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
    static TemplateRef T(const std::string& name) { return {&Assets::Load<Template>(name)}; }
    static LayerMask Mask(int layer) { return {1u << layer}; }
    SceneObject& Spawn(const std::string& templ, glm::vec3 at) {
        SceneObject* o = Clone(T(templ), at, glm::quat(1, 0, 0, 0));
        if (!o) throw std::runtime_error("cannot clone " + templ);
        return *o;
    }
    template <class C>
    int Count() {
        return static_cast<int>(world.FindObjectsOfType<C>().size());
    }
    int Named(const std::string& name) {
        int n = 0;
        for (auto& o : world.ActiveScene().Objects())
            if (o && o->Name() == name && !world.IsDestroyPending(*o)) ++n;
        return n;
    }
    // Ground, baked for navigation, and physics caught up.
    void Arena() {
        Ground();
        Navigation::Get().Bake();
        Frame();
    }
    template <class C>
    C& Trigger(SceneObject& o, float radius = 0.5f) {
        C& c = o.AddComponent<C>();
        c.SetTrigger(true);
        if constexpr (std::is_same_v<C, SphereCollider>) c.SetRadius(radius);
        return c;
    }
};
