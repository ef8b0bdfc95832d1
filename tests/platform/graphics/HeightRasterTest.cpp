#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/graphics/HeightRaster.h"
#include "platform/graphics/MeshBuilder.h"

namespace {

MeshData Square(float y, float half) {
    MeshBuilder b;
    b.Plane(glm::vec3(0, y, 0), glm::vec2(2 * half));
    return b.Take();
}

}  // namespace

// Each point takes the highest surface above it, wherever the mesh is moved to; walls seen
// edge-on from above and the space beside the meshes stay empty.
TEST(HeightRasterTest, EachPointTakesTheHighestSurfaceAboveIt) {
    HeightRaster raster;
    raster.Cover({0, 0}, {10, 6}, 0.5f);
    EXPECT_EQ(raster.Columns(), 21);
    EXPECT_EQ(raster.Rows(), 13);
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(3, 10, 3));
    raster.Add(Square(0, 2), at);   // y 10 over x 1..5, z 1..5
    raster.Add(Square(2, 1), at);   // y 12 over x 2..4
    raster.Add(Square(-5, 3), at);  // a lower one under both: hidden
    MeshBuilder wall;
    wall.Quad({8, 0, 1}, {8, 0, 5}, {8, 30, 5}, {8, 30, 1});
    raster.Add(wall.Take(), glm::mat4(1.0f));

    EXPECT_FLOAT_EQ(raster.At(1.5f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(raster.At(3.0f, 3.0f), 12.0f);
    EXPECT_FLOAT_EQ(raster.At(4.0f, 4.0f), 12.0f);  // on the smaller square's edge
    EXPECT_FLOAT_EQ(raster.At(0.5f, 3.0f), 5.0f);   // only the lowest reaches out this far
    EXPECT_EQ(raster.At(7.0f, 3.0f), HeightRaster::kNone);
    EXPECT_EQ(raster.At(8.0f, 3.0f), HeightRaster::kNone);   // the wall
    EXPECT_EQ(raster.At(-3.0f, 3.0f), HeightRaster::kNone);  // off the grid
}

// Past the last triangle the ground goes on down at the fall asked for, from the nearest point
// with something below, so a slope that ends under the water meets no cliff; the points with
// something below keep their heights, and a grid with nothing on it stays empty.
TEST(HeightRasterTest, GroundFallsAwayPastItsEdge) {
    HeightRaster empty;
    empty.Cover({0, 0}, {4, 4}, 0.5f);
    empty.FallAway(0.5f);
    EXPECT_EQ(empty.At(2.0f, 2.0f), HeightRaster::kNone);

    HeightRaster raster;
    raster.Cover({0, 0}, {20, 20}, 0.5f);
    raster.Add(Square(0, 2), glm::translate(glm::mat4(1.0f), glm::vec3(5, 1, 10)));  // x 3..7
    raster.FallAway(0.5f);
    EXPECT_FLOAT_EQ(raster.At(5.0f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(raster.At(7.0f, 10.0f), 1.0f);
    struct Case {
        float x, z, metres;  // a point and its distance from the square's nearest edge
    };
    for (const Case c : {Case{9.0f, 10.0f, 2.0f}, Case{17.0f, 10.0f, 10.0f},
                         Case{0.0f, 10.0f, 3.0f}, Case{12.0f, 17.0f, std::hypot(5.0f, 5.0f)}}) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(raster.At(c.x, c.z), 1.0f - 0.5f * c.metres, 0.06f * 0.5f * c.metres);
    }
    // No step from one point to the next anywhere along a line out from the edge.
    for (float x = 7.0f; x < 20.0f; x += 0.5f)
        EXPECT_NEAR(raster.At(x, 10.0f) - raster.At(x + 0.5f, 10.0f), 0.25f, 0.01f) << x;
}
