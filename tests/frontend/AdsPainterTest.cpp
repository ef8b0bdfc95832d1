/*
 * Checks where the advertising banner is placed for each listed position, and that it keeps its
 * proportions and stays on the screen.
 */
#include <gtest/gtest.h>

#include "frontend/AdsPainter.h"

TEST(AdsPainterTest, TheBannerStandsInsideTheEdgesItIsPutAt) {
    const glm::vec2 screen(1280.0f, 720.0f);
    struct Case {
        BannerPosition position;
        float x;  // the side it touches: 0 left, 0.5 centred, 1 right
        float y;  // 0 top, 0.5 centred, 1 bottom
    };
    const Case cases[] = {
        {BannerPosition::TopLeft, 0, 0},         {BannerPosition::TopCenter, 0.5f, 0},
        {BannerPosition::TopRight, 1, 0},        {BannerPosition::BottomLeft, 0, 1},
        {BannerPosition::BottomCenter, 0.5f, 1}, {BannerPosition::BottomRight, 1, 1},
        {BannerPosition::Center, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        const AdsPainter::Box box = AdsPainter::BannerBox(c.position, screen);
        const glm::vec2 size = box.max - box.min;
        EXPECT_NEAR(size.x / size.y, 320.0f / 50.0f, 1e-3f);
        EXPECT_GE(box.min.x, 0.0f);
        EXPECT_LE(box.max.x, screen.x);
        // The factor shares out the space the banner leaves free: a 640 by 100 banner at
        // BottomCenter would start at x = (1280 - 640) * 0.5 = 320 and y = (720 - 100) * 1 = 620.
        // Half a pixel of rounding is allowed.
        EXPECT_NEAR(box.min.x, (screen.x - size.x) * c.x, 0.5f) << static_cast<int>(c.position);
        EXPECT_NEAR(box.min.y, (screen.y - size.y) * c.y, 0.5f) << static_cast<int>(c.position);
    }
    // A narrow phone screen still holds the whole banner.
    const AdsPainter::Box narrow = AdsPainter::BannerBox(BannerPosition::BottomCenter, {300, 900});
    // 300 is less than the banner's nominal width of 320, so a box of fixed size would fail here.
    EXPECT_LE(narrow.max.x - narrow.min.x, 300.0f);
}
