#pragma once

// An engine service that takes part in the frame: physics, navigation, animation, audio, ...
// The World calls subsystems in the order they were added.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Phase 3, once per physics step, after every component's PhysicsTick: simulate one step
    // and deliver that step's volume and collision callbacks.
    virtual void PhysicsStep(double /*step*/) {}
    // Phase 6: animators, navigation agents, particles, audio bookkeeping.
    virtual void Update(double /*deltaTime*/) {}
    // After the active scene was replaced (its objects are gone, the new scene is live).
    virtual void SceneChanged() {}
};
