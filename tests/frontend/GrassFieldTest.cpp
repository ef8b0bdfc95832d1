#include "frontend/GrassField.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "frontend/GrassScatter.h"
#include "frontend/Window.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/World.h"
#include "support/DriverLeaks.h"

namespace {

// A flat meadow 40 m square, well above any sea.
struct Meadow {
    World world;
    TerrainCollider& terrain = world.CreateObject("Meadow").AddComponent<TerrainCollider>();
    Meadow() {
        terrain.SetHeights(41, 41, std::vector<float>(size_t{41} * 41, 10.0f));
        terrain.SetSize({40.0f, 40.0f});
    }
};

// Only the tufts in front of the eye are drawn; turning round draws the others, and a view
// that takes in everything draws every tuft scattered.
TEST(GrassFieldTest, OnlyTheTuftsInsideTheViewAreDrawn) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    [[maybe_unused]] const DriverLeaksIgnored driverLeaks;
    const std::unique_ptr<Window> window = Window::Open("grass", 64, 64, false, true);
    ASSERT_NE(window, nullptr);
    Meadow meadow;
    GrassScatter scatter;
    GrassField grass;
    grass.Show(scatter.Update(meadow.terrain, nullptr, glm::mat4(1.0f), {20.0f, 11.7f, 20.0f}, 2.0f,
                              10.0f, 0.0f));
    const size_t scattered = grass.TuftCount();
    ASSERT_GT(scattered, 100u);

    const std::vector<glm::vec4> ahead = {{0.0f, 0.0f, 1.0f, -20.0f}};  // z ≥ 20 m
    grass.Cull(ahead);
    const size_t front = grass.DrawnCount();
    grass.Cull({{0.0f, 0.0f, -1.0f, 20.0f}});  // z ≤ 20 m
    const size_t back = grass.DrawnCount();
    EXPECT_GT(front, scattered / 3);
    EXPECT_LT(front, scattered * 2 / 3);
    EXPECT_GE(front + back, scattered) << "a tuft on the line is drawn both ways";
    grass.Cull({});
    EXPECT_EQ(grass.DrawnCount(), scattered);

    // Scattered again round a new place, the field is culled again even for the same view.
    grass.Cull(ahead);
    grass.Show(scatter.Update(meadow.terrain, nullptr, glm::mat4(1.0f), {20.0f, 11.7f, 8.0f}, 2.0f,
                              10.0f, 0.0f));
    grass.Cull(ahead);
    EXPECT_LT(grass.DrawnCount(), front) << "the eye walked back: less of the field lies ahead";
}

}  // namespace
