#pragma once

#include "platform/graphics/FigurePose.h"

class Animator;

// What a figure acts out, read from the animator that runs it: while the animator is in a state
// named "attack", "hit" or "death", how far through it the figure is (a looping attack or hit
// starts over each pass; a death stays down). The beast's "growing" is its rearing attack.
// `motion.kind` says which figure it is; its walk is left as it is.
class FigureActing {
public:
    static void Read(const Animator* animator, FigureMotion& motion);
};
