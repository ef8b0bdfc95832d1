#include "frontend/ShadowVolume.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "frontend/ViewCamera.h"

namespace {

// Where a world point falls on the map, in texels.
glm::vec2 Texel(const ShadowVolume& v, glm::vec3 world) {
    const glm::vec4 clip = v.LightViewProjection() * glm::vec4(world, 1.0f);
    return (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(v.size);
}

// The map stays put while the eye moves less than a step, so it need not be drawn again, and
// when it moves, it moves by whole texels: a shadow edge on the ground does not crawl.
TEST(ShadowVolumeTest, TheBoxMovesOnlyByWholeTexelSteps) {
    ViewCamera camera;
    camera.position = {10.0f, 22.0f, 30.0f};
    const ShadowVolume first = ShadowVolume::Place(camera, 1024, 40.0f);
    camera.position.x += 0.05f;
    EXPECT_EQ(ShadowVolume::Place(camera, 1024, 40.0f), first) << "moved by a hand's width";

    const glm::vec3 stone{12.3f, 21.0f, 40.7f};
    const glm::vec2 before = Texel(first, stone);
    int moves = 0;
    for (int i = 0; i < 40; ++i) {
        camera.position += glm::vec3(0.17f, 0.0f, 0.11f);
        const ShadowVolume next = ShadowVolume::Place(camera, 1024, 40.0f);
        if (next == first) continue;
        ++moves;
        const glm::vec2 shift = Texel(next, stone) - before;
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << i;
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << i;
        // The eye stays well inside the box, whatever the step.
        const glm::vec2 eye = Texel(next, camera.position);
        EXPECT_GT(glm::min(eye.x, eye.y), 1024 * 0.1f) << i;
        EXPECT_LT(glm::max(eye.x, eye.y), 1024 * 0.9f) << i;
    }
    EXPECT_GT(moves, 0) << "walking 8 m moves the box";
    EXPECT_EQ(ShadowVolume::Place(camera, 0, 40.0f).radius, 0.0f) << "no map, no box";
}

// What may cast into the map is what the box holds, not what the camera sees: a tree behind
// the eye towards the sun shades the ground in front of it.
TEST(ShadowVolumeTest, ItReachesWhatStandsOutsideTheViewButCastsIntoIt) {
    ViewCamera camera;
    camera.position = {0.0f, 2.0f, 0.0f};
    camera.forward = {0.0f, 0.0f, 1.0f};
    const ShadowVolume v = ShadowVolume::Place(camera, 1024, 40.0f);
    const glm::vec3 toSun = glm::normalize(ShadowVolume::kToSun);
    struct Case {
        glm::vec3 center;
        float radius;
        bool reached;
    };
    const Case cases[] = {
        {{0.0f, 2.0f, 10.0f}, 1.0f, true},                           // in view
        {glm::vec3(0.0f, 0.0f, 10.0f) + toSun * 30.0f, 1.0f, true},  // up the sun's rays
        {{-17.0f, 3.0f, 5.0f}, 2.0f, true},                          // beside the view
        {{-60.0f, 3.0f, 5.0f}, 2.0f, false},                         // far beside it
        {{-60.0f, 3.0f, 5.0f}, 45.0f, true},                         // unless it is that large
        {{0.0f, 2.0f, 80.0f}, 1.0f, false},                          // far ahead
    };
    for (const Case& c : cases)
        EXPECT_EQ(v.Reaches(c.center, c.radius), c.reached)
            << c.center.x << " " << c.center.y << " " << c.center.z;
    EXPECT_FALSE(ShadowVolume{}.Reaches(camera.position, 1.0f)) << "no box reaches nothing";
}

}  // namespace
