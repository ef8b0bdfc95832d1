#include "frontend/Screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include "support/TempDir.h"

namespace {

// OpenGL reads the bottom row first; a PNG starts with the top row, and is opaque.
TEST(ScreenshotTest, RowsAreWrittenTopFirstAndOpaque) {
    const std::vector<uint8_t> bottomUp = {
        255, 0, 0,   0,   255, 0,   0, 0,    // bottom row: red, alpha 0 in the framebuffer
        0,   0, 255, 128, 0,   255, 0, 255,  // top row: blue, green
    };
    const std::filesystem::path file = MakeTempDir("isle-shot-test") / "shot.png";
    ASSERT_TRUE(Screenshot::WritePng(file.string(), 2, 2, bottomUp));
    int w = 0, h = 0, n = 0;
    stbi_uc* read = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(read, nullptr);
    const std::vector<uint8_t> topDown(read, read + 16);
    stbi_image_free(read);
    std::filesystem::remove_all(file.parent_path());
    EXPECT_EQ(topDown, (std::vector<uint8_t>{0, 0, 255, 255, 0, 255, 0, 255,  //
                                             255, 0, 0, 255, 255, 0, 0, 255}));
}

TEST(ScreenshotTest, AWrongPixelCountOrAnUnwritablePathFails) {
    EXPECT_FALSE(Screenshot::WritePng("/tmp/isle_never.png", 2, 2, std::vector<uint8_t>(12)));
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/x.png", 1, 1, std::vector<uint8_t>(4)));
}

}  // namespace
