#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/LayerMask.h"

struct PhysicsProxy;

// The Bullet objects in the world with a part on some layer of a mask, for each mask that
// queries have asked about, kept in step as objects enter and leave the world. A sphere test
// whose mask names only a few objects (an enemy looking for the player) tries those few rather
// than walking the broad-phase tree of the whole island. A mask with many objects keeps only
// their count, so that a scene full of ground coming and going costs nothing here.
class LayerIndex {
public:
    static constexpr std::size_t kFew = 32;

    // After the proxy entered the world with its layer bits stored.
    void Added(PhysicsProxy& proxy);
    // Before it leaves the world, with the bits it entered with.
    void Removed(const PhysicsProxy& proxy);
    // Layers changed: every list is made again when next asked for.
    void Clear() { lists.clear(); }
    // The objects of `all` in the world with a part on the mask's layers when there are no more
    // than kFew of them, else null.
    const std::vector<PhysicsProxy*>* Few(LayerMask mask,
                                          const std::vector<std::unique_ptr<PhysicsProxy>>& all);

private:
    struct List {
        uint32_t mask = 0;
        std::size_t count = 0;
        bool listed = true;  // `proxies` holds them all (else only the count is right)
        std::vector<PhysicsProxy*> proxies;
    };
    void Fill(List& list, const std::vector<std::unique_ptr<PhysicsProxy>>& all) const;
    // Few masks are in use; past this many the oldest list goes.
    static constexpr std::size_t kMaxLists = 8;
    std::vector<List> lists;
};
