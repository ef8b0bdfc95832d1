#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "platform/graphics/FigurePose.h"
#include "platform/graphics/PropMeshes.h"

namespace {

constexpr glm::vec3 kOwn{-1.0f};

// The lowest corner of a part: a foot, or a hand.
glm::vec3 LowestOf(const MeshData& mesh, int part) {
    glm::vec3 low(0.0f, 1e9f, 0.0f);
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        if (mesh.parts[i] == part && mesh.positions[i].y < low.y) low = mesh.positions[i];
    return low;
}

glm::vec3 Moved(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

}  // namespace

TEST(FigurePoseTest, FiguresAreMadeOfPartsWithJointsThatScaleWithThem) {
    for (MeshKind kind :
         {MeshKind::Hunter, MeshKind::Gribman, MeshKind::Troll, MeshKind::Boss, MeshKind::Beast}) {
        const MeshData mesh = PropMeshes::Build(kind, glm::vec3(1.0f), 1, kOwn);
        ASSERT_EQ(mesh.parts.size(), mesh.positions.size()) << static_cast<int>(kind);
        ASSERT_GE(mesh.pivots.size(), static_cast<size_t>(kFigureRightLeg + 1));
        for (int part : {kFigureBody, kFigureLeftLeg, kFigureRightLeg})
            EXPECT_NE(std::count(mesh.parts.begin(), mesh.parts.end(), part), 0)
                << static_cast<int>(kind) << " part " << part;
    }
    const MeshData hunter = PropMeshes::Build(MeshKind::Hunter, glm::vec3(1.0f), 1, kOwn);
    const MeshData twice = PropMeshes::Build(MeshKind::Hunter, glm::vec3(2.0f), 1, kOwn);
    EXPECT_NEAR(twice.pivots[kFigureLeftLeg].y, hunter.pivots[kFigureLeftLeg].y * 2.0f, 1e-4f);
    // Props are not posed.
    EXPECT_TRUE(PropMeshes::Build(MeshKind::Tree, glm::vec3(1.0f), 1, kOwn).parts.empty());
}

TEST(FigurePoseTest, AStandingFigureKeepsItsShapeAndAWalkingOneSwingsItsLegsApart) {
    const MeshData mesh = PropMeshes::Build(MeshKind::Hunter, glm::vec3(1.0f), 1, kOwn);
    for (const glm::mat4& m : FigurePose::Pose(mesh.pivots, FigureMotion{}))
        EXPECT_EQ(m, glm::mat4(1.0f));

    const glm::vec3 left = LowestOf(mesh, kFigureLeftLeg), right = LowestOf(mesh, kFigureRightLeg);
    const glm::vec3 leftHand = LowestOf(mesh, kFigureLeftArm);
    FigureMotion stride;
    stride.walk = 1.0f;
    stride.walkPhase = glm::half_pi<float>();
    const FigurePose::Matrices a = FigurePose::Pose(mesh.pivots, stride);
    EXPECT_GT(Moved(a[kFigureLeftLeg], left).z, left.z + 0.2f);  // a stride, not a twitch
    EXPECT_LT(Moved(a[kFigureRightLeg], right).z, right.z - 0.2f);
    EXPECT_LT(Moved(a[kFigureLeftArm], leftHand).z, leftHand.z);  // arms against the legs
    // Half a stride on, the legs have changed over.
    stride.walkPhase += glm::pi<float>();
    const FigurePose::Matrices b = FigurePose::Pose(mesh.pivots, stride);
    EXPECT_LT(Moved(b[kFigureLeftLeg], left).z, left.z - 0.2f);
    EXPECT_GT(Moved(b[kFigureRightLeg], right).z, right.z + 0.2f);
}

TEST(FigurePoseTest, AttackHitAndDeathMoveTheArmAndTheWholeFigure) {
    const MeshData mesh = PropMeshes::Build(MeshKind::Troll, glm::vec3(1.0f), 1, kOwn);
    const glm::vec3 hand = LowestOf(mesh, kFigureRightArm);
    const glm::vec3 head(0.0f, 2.6f, 0.0f);
    FigureMotion attack;
    attack.attack = 0.4f;  // the top of the swing
    EXPECT_GT(Moved(FigurePose::Pose(mesh.pivots, attack)[kFigureRightArm], hand).y, hand.y + 0.8f);
    FigureMotion hit;
    hit.hit = 0.5f;
    EXPECT_LT(Moved(FigurePose::Pose(mesh.pivots, hit)[kFigureBody], head).z, -0.5f);
    FigureMotion death;
    death.death = 1.0f;
    const glm::vec3 fallen = Moved(FigurePose::Pose(mesh.pivots, death)[kFigureBody], head);
    EXPECT_LT(fallen.y, 0.1f);  // on its back
    EXPECT_LT(fallen.z, -2.0f);
}
