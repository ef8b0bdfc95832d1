#pragma once

#include <functional>

#include "platform/runtime/RunOptions.h"

class World;

// Plays the game headless: opens the store, makes the world, loads the first scene, feeds the
// input script frame by frame and writes the trace. Returns the process exit code:
// 0 ok, 1 runtime error, 2 bad arguments or bad content.
class Runner {
public:
    // `setup` registers the game's types and adds its subsystems to the fresh world.
    using Setup = std::function<void(World&)>;

    static int RunHeadless(const RunOptions& options, const Setup& setup);
};
