#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "FlowFixture.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// The cave's floor, the mouth's way out toward the path, and the arena's middle.
constexpr glm::vec3 kCave{80, 21, 40};
constexpr glm::vec3 kMouthOut{0.9f, 0, 0.435f};  // along the cut, toward the player's start

class IslandPlaces : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Island");
        Frame();
    }
    glm::vec3 At(const std::string& path) { return Obj(path).GetTransform().Position(); }
    // Whether the way over the navigation mesh from `from` ends within a metre of `to` (seen
    // from above: the mesh lies on the ground under the objects).
    static bool Reaches(glm::vec3 from, glm::vec3 to) {
        NavPath path;
        Navigation* nav = Navigation::Find();
        if (!nav || !nav->CalculatePath(from, to, path)) return false;
        const glm::vec3 end = path.corners.back();
        return path.status == NavPathStatus::Complete &&
               glm::length(glm::vec2(end.x - to.x, end.z - to.z)) < 1.0f;
    }
};

TEST_F(IslandPlaces, TheCaveIsRoofedWithRockAndWalkedIntoThroughItsMouth) {
    // Rock overhead all over the floor, low enough to keep the light out; open sky over the path.
    for (const glm::vec3 offset : {glm::vec3(0), glm::vec3(-3, 0, -2), glm::vec3(3, 0, 2),
                                   glm::vec3(-2, 0, 3), glm::vec3(2, 0, -3)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(kCave + offset + glm::vec3(0, 0.5f, 0), {0, 1, 0}, 20,
                                     LayerMask::All(), hit))
            << "nothing over the cave's floor at offset " << offset.x << ", " << offset.z;
        EXPECT_LT(hit.distance, 6.0f);
    }
    EXPECT_FALSE(
        Physics::Raycast(kCave + kMouthOut * 16.0f + glm::vec3(0, 0.5f, 0), {0, 1, 0}, 30));

    // At head height the mouth lets one walk straight out: nothing stands in the way till the
    // meadow, and the floor is reached from the player's start on foot.
    RaycastHit hit;
    EXPECT_FALSE(
        Physics::Raycast(kCave + glm::vec3(0, 1.6f, 0), kMouthOut, 12, LayerMask::All(), hit))
        << "the way out is blocked by " << hit.collider->GetObject().Name() << " at "
        << hit.distance;
    EXPECT_TRUE(Reaches(At("Player"), kCave));
    // The cave's music is switched where the floor is.
    const glm::vec3 trigger = At("Cave");
    EXPECT_LT(glm::length(glm::vec2(trigger.x - kCave.x, trigger.z - kCave.z)), 1.0f);
}

TEST_F(IslandPlaces, TheArenaKeepsItsFightingGroundFreeForTheHuntersAndTheBoss) {
    // Where the hunters and the boss come in, where the fight starts and what it is about: each
    // reaches the others over the ground, and the player gets in through the fence's gap.
    const std::vector<std::string> places{"MushroomArena/SpawnWest",
                                          "MushroomArena/SpawnEast",
                                          "MushroomArena/BossSpawn",
                                          "MushroomArena/BeforeFight",
                                          "MushroomArena",
                                          "ArenaMushroom1",
                                          "ArenaMushroom2",
                                          "ArenaMushroom3",
                                          "SparksStand"};
    for (const std::string& from : places) {
        for (const std::string& to : places) {
            if (from != to) {
                EXPECT_TRUE(Reaches(At(from), At(to))) << from << " to " << to;
            }
        }
    }
    EXPECT_TRUE(Reaches(At("SignArena"), At("MushroomArena")));
}

}  // namespace
