#pragma once

#include <string>

#include "game/flow/FlowFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "water/Waves.h"

// The game's world with helpers for a sea and bodies on it; frames of one physics step each.
class WaterTest : public FlowTest {
protected:
    static constexpr double kStep = 0.02;

    void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(kStep);
    }
    // A sea of `dimension` cells with its corner at `corner`, built by its first frame.
    Waves& Sea(int dimension, Vector3 corner = Vector3(0.0f, 0.0f, 0.0f)) {
        SceneObject& o = world.CreateObject("Sea");
        o.GetTransform().SetPosition(corner);
        Waves& w = o.AddComponent<Waves>();
        w.Dimension = dimension;
        return w;
    }
    // A ball with a rigid body and, as its child, one point at its centre.
    SceneObject& Ball(const std::string& name, Vector3 at, float mass = 1) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<SphereCollider>().SetRadius(0.25f);
        o.AddComponent<RigidBody>().SetMass(mass);
        world.CreateObject("Point", &o);
        return o;
    }
};
