#include "platform/ads/BannerArea.h"

#include <gtest/gtest.h>

TEST(BannerAreaTest, TheBannerAndItsBandStandAtTheEdgesItIsPutAt) {
    const Vector2 screen(1280.0f, 720.0f);
    struct Case {
        BannerPosition position;
        float x;  // the side it touches: 0 left, 0.5 centred, 1 right
        float y;  // 0 bottom, 0.5 centred, 1 top
    };
    const Case cases[] = {
        {BannerPosition::TopLeft, 0, 1},         {BannerPosition::TopCenter, 0.5f, 1},
        {BannerPosition::TopRight, 1, 1},        {BannerPosition::BottomLeft, 0, 0},
        {BannerPosition::BottomCenter, 0.5f, 0}, {BannerPosition::BottomRight, 1, 0},
        {BannerPosition::Center, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        const BannerArea box = BannerArea::Of(c.position, screen);
        const Vector2 size = box.Size();
        EXPECT_NEAR(size.x / size.y, 320.0f / 50.0f, 1e-3f);
        EXPECT_NEAR(size.y, 720.0f / 8, 0.5f) << "scaled with the shorter side";
        EXPECT_NEAR(box.min.x, (screen.x - size.x) * c.x, 0.5f) << static_cast<int>(c.position);
        EXPECT_NEAR(box.min.y, (screen.y - size.y) * c.y, 0.5f) << static_cast<int>(c.position);
        // The band runs the whole width at the banner's height; a centred banner has none.
        const BannerArea band = BannerArea::Band(c.position, screen);
        if (c.position == BannerPosition::Center) {
            EXPECT_TRUE(band.Empty());
            continue;
        }
        EXPECT_EQ(band.min, Vector2(0.0f, box.min.y));
        EXPECT_EQ(band.max, Vector2(screen.x, box.max.y));
    }
    // A phone held upright still holds the whole banner.
    const BannerArea upright = BannerArea::Of(BannerPosition::BottomCenter, {1080, 2340});
    EXPECT_LE(upright.Size().x, 1080.0f);
    EXPECT_GE(upright.min.x, 0.0f);
    EXPECT_TRUE(upright.Contains({540, 10}));
    EXPECT_FALSE(upright.Contains({540, upright.max.y + 1}));
}
