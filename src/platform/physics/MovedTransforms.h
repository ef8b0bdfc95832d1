#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/TransformWatch.h"

struct PhysicsProxy;
class Transform;

// The objects that follow their transforms (static, volume and character objects), watched
// through their transforms, so that a step syncs the ones that moved without looking at every
// object of the scene. Several objects may follow one transform.
class MovedTransforms {
public:
    MovedTransforms() = default;
    MovedTransforms(const MovedTransforms&) = delete;
    MovedTransforms& operator=(const MovedTransforms&) = delete;
    // Takes the watches off the transforms still watched.
    ~MovedTransforms();

    // From when the proxy starts following its transform to when it stops.
    void Watch(PhysicsProxy& proxy);
    void Unwatch(PhysicsProxy& proxy);
    // Into `out` (cleared first), by their slots: the watched proxies whose transforms moved
    // since the last call and that are behind them (their version is not the one last synced).
    void Take(std::vector<PhysicsProxy*>& out);

private:
    struct Entry : TransformWatch {
        Transform* transform = nullptr;
        std::vector<PhysicsProxy*> proxies;
    };
    std::unordered_map<const Transform*, std::unique_ptr<Entry>> entries;
    std::vector<TransformWatch*> queue;
};
