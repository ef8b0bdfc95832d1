#pragma once

#include <bit>
#include <cstdint>

// The world's time. Frame time is the real frame time times the time scale, capped; game time
// follows the scaled frame time, real time does not. Inside PhysicsTick the frame time is the
// physics step.
struct Clock {
    static constexpr double kMaxFrameTime = 0.333;

    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double time = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    double physicsAccumulator = 0;
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
    // What Time::DeltaTime answers right now (the frame time, or the step inside PhysicsTick).
    float CurrentDeltaTime() const { return std::bit_cast<float>(currentDeltaTimeBits); }
    void SetCurrentDeltaTime(float dt) { currentDeltaTimeBits = std::bit_cast<uint32_t>(dt); }

private:
    // Kept as the float's bits: no write to a float (a component's field) can change an integer,
    // so a phase's loop of inlined callbacks reads the frame time once, not once a component.
    uint32_t currentDeltaTimeBits = 0;
};
