#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// The top of a part: a head, or the cap over it.
glm::vec3 HighestOf(const MeshData& mesh, int part) {
    glm::vec3 high(0.0f, -1e9f, 0.0f);
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        if (mesh.parts[i] == part && mesh.positions[i].y > high.y) high = mesh.positions[i];
    return high;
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

// Each figure fights and falls its own way; what a player must see of each: the wind-up before
// the blow (an arm raised, or the beast's head reared up), the blow ahead of it, and where the
// top of the figure ends when it dies (behind, ahead, to a side, or sunk down).
TEST(FigurePoseTest, EachFigureWindsUpStrikesAndFallsItsOwnWay) {
    enum Fall { kBack, kAhead, kSide, kDown };
    struct Case {
        MeshKind kind;
        float raised;  // how far the arm's (or the beast's head's) low point rises by the strike
        Fall fall;
    };
    const Case cases[] = {{MeshKind::Troll, 1.5f, kAhead}, {MeshKind::Gribman, 0.8f, kSide},
                          {MeshKind::Boss, 0.9f, kBack},   {MeshKind::Shailushay, 0.4f, kDown},
                          {MeshKind::Hunter, 0.0f, kBack}, {MeshKind::Beast, 0.5f, kSide}};
    constexpr float kStrike = FigurePose::kAttackStrike;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const MeshData mesh = PropMeshes::Build(c.kind, glm::vec3(1.0f), 1, kOwn);
        const bool beast = c.kind == MeshKind::Beast;
        const int part = beast ? kFigureBody : kFigureRightArm;
        // The beast's head is the front of its body; the others' hands the low end of the arm.
        const glm::vec3 point = beast ? glm::vec3(0.0f, 1.15f, 1.9f) : LowestOf(mesh, part);
        auto at = [&](float attack) {
            FigureMotion m;
            m.kind = c.kind;
            m.attack = attack;
            return Moved(FigurePose::Pose(mesh.pivots, m)[static_cast<size_t>(part)], point);
        };
        EXPECT_GT(at(kStrike).y, point.y + c.raised);
        // The blow goes ahead (the beast stamps down), and the figure is back at rest after it.
        const glm::vec3 blow = at(kStrike + 0.12f);
        if (beast)
            EXPECT_LT(blow.y, point.y);
        else
            EXPECT_GT(blow.z, point.z + 0.3f);
        EXPECT_NEAR(glm::distance(at(1.0f), point), 0.0f, 1e-4f);

        FigureMotion hit;
        hit.kind = c.kind;
        hit.hit = 0.5f;
        const glm::vec3 top = HighestOf(mesh, kFigureBody);
        EXPECT_LT(Moved(FigurePose::Pose(mesh.pivots, hit)[kFigureBody], top).z, top.z - 0.3f);

        FigureMotion death;
        death.kind = c.kind;
        death.death = 1.0f;
        const glm::vec3 fallen = Moved(FigurePose::Pose(mesh.pivots, death)[kFigureBody], top);
        EXPECT_LT(fallen.y, top.y * 0.45f);
        switch (c.fall) {
            case kBack:
                EXPECT_LT(fallen.z, top.z - top.y * 0.6f);
                break;
            case kAhead:
                EXPECT_GT(fallen.z, top.z + top.y * 0.6f);
                break;
            case kSide:
                EXPECT_GT(std::abs(fallen.x - top.x), top.y * 0.5f);
                break;
            case kDown:
                EXPECT_NEAR(fallen.z, top.z, top.y * 0.3f);
                break;
        }
    }
}
