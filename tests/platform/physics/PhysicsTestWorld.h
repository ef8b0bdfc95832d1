#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

// A world with physics, a few builders for the usual objects, and the warnings written meanwhile.
class PhysicsTestWorld : public ::testing::Test {
protected:
    PhysicsTestWorld() {
        RegisterPhysicsTypes();
        physics = &world.AddSubsystem(std::make_unique<PhysicsWorld>());
        Log::SetStderrEnabled(false);
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) warnings.emplace_back(text);
        });
    }
    ~PhysicsTestWorld() override {
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
    }

    // Runs physics steps one frame each (a frame of exactly one step).
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02);
    }
    void Seconds(double s) { Steps(static_cast<int>(std::lround(s / 0.02))); }

    SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1),
                     bool trigger = false) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return o;
    }
    SceneObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f,
                      bool trigger = false) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& s = o.AddComponent<SphereCollider>();
        s.SetRadius(radius);
        s.SetTrigger(trigger);
        return o;
    }
    // A floor whose top is at y = 0.
    SceneObject& Floor(float half = 50) {
        return Box("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(2 * half, 1, 2 * half));
    }

    // Declared before the world: callbacks may still write while the world is torn down.
    std::vector<std::string> journal;
    std::vector<std::string> warnings;
    World world;
    PhysicsWorld* physics = nullptr;
    int sink = 0;
};
