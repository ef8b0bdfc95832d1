#include "frontend/ShaderVariants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frontend/SceneShaders.h"
#include "frontend/Window.h"
#include "support/DriverLeaks.h"

namespace {

using namespace SceneShaders;

// Every set of features the scene draws with compiles and links: a slip in one #if branch
// (a lamp's uniform declared only for the terrain, say) would otherwise show only on the
// level or at the moment that asks for it.
TEST(ShaderVariantsTest, EveryLitShadowAndWaterVariantLinks) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    [[maybe_unused]] const DriverLeaksIgnored driverLeaks;
    const std::unique_ptr<Window> window = Window::Open("variants", 64, 64, false, true);
    ASSERT_NE(window, nullptr);
    ShaderVariants lit(kLitVertex, kLitFragment);
    ShaderVariants water(kLitVertex, kWaterFragment);
    ShaderVariants shadow(kShadowVertex, kShadowFragment);
    EXPECT_TRUE(shadow.For(0).Valid());
    EXPECT_TRUE(shadow.For(kPosed).Valid());
    for (const unsigned surface :
         {0u, unsigned{kTerrain}, unsigned{kGrass}, unsigned{kPosed}, unsigned{kGlow}})
        for (unsigned bits = 0; bits < 16; ++bits) {
            const unsigned features = surface | ((bits & 1) ? kShadows : 0u) |
                                      ((bits & 2) ? kSoftShadows : 0u) |
                                      ((bits & 4) ? kFineDetail : 0u) | ((bits & 8) ? kLamp : 0u);
            EXPECT_TRUE(lit.For(features).Valid()) << "lit features " << features;
            if (surface == 0) {
                EXPECT_TRUE(water.For(features & (kShadows | kSoftShadows)).Valid())
                    << "water features " << features;
            }
        }
}

TEST(ShaderVariantsTest, FeaturesAreDefinedRightAfterTheVersionLine) {
    const std::string text = Variant("#version 330 core\nvoid main() {}\n", kTerrain | kLamp);
    EXPECT_EQ(text.rfind("#version 330 core\n#define ", 0), 0u);
    EXPECT_NE(text.find("#define TERRAIN 1\n"), std::string::npos);
    EXPECT_NE(text.find("#define LAMP 1\n"), std::string::npos);
    EXPECT_NE(text.find("#define SHADOWS 0\n"), std::string::npos);
    EXPECT_NE(text.find("#define GRASS 0\n"), std::string::npos);
}

}  // namespace
