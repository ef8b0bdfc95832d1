#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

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
// movement the figure is, or negative when it does not do it.
struct FigureMotion {
    float walkPhase = 0.0f;
    float walk = 0.0f;
    float attack = -1.0f;
    float hit = -1.0f;
    float death = -1.0f;
};

// Poses a figure: for each part the matrix that moves its corners, in the figure's own frame
// (+z ahead, feet on the origin). Walking swings the legs and, against them, the arms and
// bobs the body; an attack swings the right arm up and down ahead; a hit throws the figure
// back a little; a death lays it on its back. A figure standing still keeps its mesh's shape.
class FigurePose {
public:
    using Matrices = std::array<glm::mat4, kFigureParts>;
    static Matrices Pose(const std::vector<glm::vec3>& pivots, const FigureMotion& motion);
    // The stride length in metres a walking figure covers in one full swing (2π of phase).
    static constexpr float kStride = 1.4f;
};
