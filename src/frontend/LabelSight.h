#pragma once

#include <glm/vec3.hpp>

class Canvas;

// Whether a label standing in the world (a world-space canvas) shows from the eye, and how
// clearly. World labels are painted over the picture rather than depth-tested, so what would
// hide them is asked of the physics world on the game's thread: a solid collider between the eye
// and a point of the label hides that point (triggers, the label's own post and the player
// aside), and the label fades by the share of its points still in sight. A label
// has one readable face: from behind it is not drawn, and it fades as it turns edge-on, where
// its flat text could no longer be read.
class LabelSight {
public:
    // From 1 (in full view) to 0 (not drawn).
    static float Of(const Canvas& canvas, glm::vec3 eye);
    // The fade for a face turned `cosine` toward the eye: 1 facing it, 0 edge-on or from behind.
    static float Facing(float cosine);
    // The share of the label's face in sight (its centre and four points toward its corners),
    // from 1 to 0.
    static float InSight(const Canvas& canvas, glm::vec3 eye);
    // Whether every point of it is hidden.
    static bool Blocked(const Canvas& canvas, glm::vec3 eye);
    // Whether a solid collider other than the label's own or the player's stands between the
    // eye and `point`.
    static bool Hidden(const Canvas& canvas, glm::vec3 eye, glm::vec3 point);
};
