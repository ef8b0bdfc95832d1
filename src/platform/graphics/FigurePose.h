#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/MeshKind.h"

// The parts a figure's mesh is made of (a four-legged beast uses the legs for its diagonal
// pairs); each turns about its own joint.
enum FigurePart : int {
    kFigureBody,
    kFigureLeftLeg,
    kFigureRightLeg,
    kFigureLeftArm,
    kFigureRightArm
};
inline constexpr int kFigureParts = 5;

// What a figure is doing this frame. `walkPhase` is in radians along the stride; `walk` from 0
// (standing) to 1 (a full stride). Attack, hit and death are how far through (0 … 1) their
// movement the figure is, or negative when it does not do it. `kind` says which figure it is:
// each one fights and falls in its own way.
struct FigureMotion {
    MeshKind kind = MeshKind::Hunter;
    float walkPhase = 0.0f;
    float walk = 0.0f;
    float attack = -1.0f;
    float hit = -1.0f;
    float death = -1.0f;
};

// Poses a figure: for each part the matrix that moves its corners, in the figure's own frame
// (+z ahead, feet on the origin). Walking swings the legs and, against them, the arms and bobs
// the body. An attack winds up, lands its blow at kAttackStrike and recovers: the troll swings
// its club overhead, a Gribman slams down under its cap, a hunter bends to grab, the robed boss
// raises both arms and thrusts them out, Shailushay lunges with its arms ahead, the beast rears
// and stamps. A hit throws the figure back with its arms flung up; a death lays it down (on its
// back, on its face for a troll, on its side for a Gribman or the beast; Shailushay's cloak
// crumples). A figure standing still keeps its mesh's shape.
class FigurePose {
public:
    using Matrices = std::array<glm::mat4, kFigureParts>;
    static Matrices Pose(const std::vector<glm::vec3>& pivots, const FigureMotion& motion);
    // The stride length in metres a walking figure covers in one full swing (2π of phase).
    static constexpr float kStride = 1.4f;
    // How far through its attack a figure lands the blow: what comes before is the wind-up a
    // player sees coming.
    static constexpr float kAttackStrike = 0.6f;
};
