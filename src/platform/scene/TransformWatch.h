#pragma once

#include <vector>

// What a system that mirrors many transforms hangs on one of them to learn that it moved (its
// own pose or an ancestor's): the first move after the system last looked puts the watch on the
// system's queue, so the system looks at the transforms that moved, not at all of them.
struct TransformWatch {
    std::vector<TransformWatch*>* queue = nullptr;
    bool queued = false;

    void Moved() {
        if (queued) return;
        queued = true;
        queue->push_back(this);
    }
};
