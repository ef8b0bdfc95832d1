#pragma once

#include <memory>

#include "platform/scene/World.h"

// The subsystem S of the current world, remembered for the last world asked so that components
// do not search the subsystems on every call. S calls Forget from its destructor.
template <class S>
class CachedSubsystem {
public:
    // Null when no world runs or the world has no S.
    static S* Find() {
        if (!World::HasCurrent()) return nullptr;
        World& w = World::Current();
        if (&w != world || !cached) {
            world = &w;
            cached = w.GetSubsystem<S>();
        }
        return cached;
    }
    // The world's S, added to it when it has none.
    static S& Get() {
        if (S* found = Find()) return *found;
        S& made = World::Current().AddSubsystem(std::make_unique<S>());
        world = &World::Current();
        cached = &made;
        return made;
    }
    static void Forget(const S* gone) {
        if (cached == gone) cached = nullptr;
    }

private:
    inline static S* cached = nullptr;
    inline static World* world = nullptr;
};
