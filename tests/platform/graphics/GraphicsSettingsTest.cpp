/*
 * Checks that quality level names and the start level come from the project under the asset root,
 * with built-in ones when the fixture folder sets none. Each test points the root at a folder,
 * resets the settings and reads them back through static calls. Root and settings are shared by
 * the whole process, so the fixture class restores both after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/graphics/GraphicsSettings.h"
#include "support/LogCapture.h"

namespace {

class GraphicsSettingsTest : public ::testing::Test {
protected:
    GraphicsSettingsTest() : saved(Assets::Root()) {}
    ~GraphicsSettingsTest() override {
        // The root goes back before the reset, so settings read later start from the original
        // project and not from a fixture.
        Assets::SetRoot(saved);
        GraphicsSettings::Reset();
    }
    void UseFixture(const char* name) {
        Assets::SetRoot(std::filesystem::path(ISLE_TEST_DIR) / "graphics/fixtures" / name);
        GraphicsSettings::Reset();
    }
    std::filesystem::path saved;
};

}  // namespace

TEST_F(GraphicsSettingsTest, BuiltInLevelsStartAtTheBest) {
    Assets::SetRoot(std::filesystem::path(ISLE_TEST_DIR) / "graphics/fixtures/none");
    GraphicsSettings::Reset();
    EXPECT_EQ(GraphicsSettings::QualityNames(),
              (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 2);
}

TEST_F(GraphicsSettingsTest, ProjectNamesItsLevelsAndTheStartLevel) {
    UseFixture("quality");
    EXPECT_EQ(GraphicsSettings::QualityNames(),
              (std::vector<std::string>{"Fast", "Fancy", "Ultra", "Max"}));
    // Index 1 is "Fancy", neither the first nor the last name, so no default of "lowest" or
    // "highest" could pass here.
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 1);
}

TEST_F(GraphicsSettingsTest, SettingALevel) {
    UseFixture("quality");
    GraphicsSettings::SetQualityLevel(3, false);
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 3);
    EXPECT_TRUE(GraphicsSettings::ExpensiveChangesDeferred());
    GraphicsSettings::SetQualityLevel(0);
    EXPECT_FALSE(GraphicsSettings::ExpensiveChangesDeferred());

    LogCapture log;
    // Four levels make 0..3 valid; 4 and -1 lie just outside, and each leaves level 0 in place and
    // logs one line.
    GraphicsSettings::SetQualityLevel(4);
    GraphicsSettings::SetQualityLevel(-1);
    EXPECT_EQ(GraphicsSettings::QualityLevel(), 0);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(GraphicsSettingsTest, BadLevelListNamesTheFileAndPlace) {
    UseFixture("broken");
    try {
        GraphicsSettings::QualityNames();
        FAIL() << "no error";
    } catch (const ContentException& e) {
        // The place counts from zero, so /1 is the second entry of the list.
        EXPECT_EQ(e.error.ToString(), "assets/project.json: /qualityLevels/1: expected a string");
    }
}
