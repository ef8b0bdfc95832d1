/*
 * Checks how the advertising settings are read from settings/ads.json. Get() is the forgiving way
 * in, which logs a bad file and still returns settings, while LoadAsset() throws with the file and
 * the place of the fault. Tests that need their own file make a TempAssets first, and the paths
 * they read then lead to its folder.
 */
#include <gtest/gtest.h>

#include "../media/TempAssets.h"
#include "platform/ads/AdsSettings.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace {

TEST(AdsSettings, TheProjectsFileHoldsBothGameIdentifiers) {
    // No TempAssets here, so this reads the file the project itself ships.
    const AdsSettings& s = AdsSettings::Get();
    EXPECT_FALSE(s.androidGameId.empty());
    EXPECT_FALSE(s.iosGameId.empty());
    EXPECT_NE(s.androidGameId, s.iosGameId);
}

TEST(AdsSettings, ReadsIdentifiersModeAndDelays) {
    TempAssets assets;
    assets.Write("settings/ads.json",
                 std::string(R"({"androidGameId": "1234567", "iosGameId": "7654321",
        "testMode": false, "standIn": {"initializeSeconds": 0, "adSeconds": 12.5}})"));
    // Must give the file just written, even if an earlier test in this process has already read
    // the project's own.
    const AdsSettings& s = AdsSettings::Get();
    EXPECT_EQ(s.androidGameId, "1234567");
    EXPECT_EQ(s.iosGameId, "7654321");
    EXPECT_FALSE(s.testMode);
    EXPECT_EQ(s.initializeSeconds, 0.0);
    EXPECT_EQ(s.loadSeconds, 1.0) << "delays not given keep their defaults";
    EXPECT_EQ(s.adSeconds, 12.5);
}

TEST(AdsSettings, BadFilesNameTheirPlace) {
    TempAssets assets;
    struct Case {
        const char* json;
        const char* place;
    };
    const Case cases[] = {
        {R"({"iosGameId": "1"})", "/androidGameId"},
        {R"({"androidGameId": "12a4567", "iosGameId": "1"})", "/androidGameId"},
        {R"({"androidGameId": "1", "iosGameId": 7654321})", "/iosGameId"},
        {R"({"androidGameId": "1", "iosGameId": "2", "testmode": true})", "/testmode"},
        {R"({"androidGameId": "1", "iosGameId": "2", "standIn": {"loadSeconds": -1}})",
         "/standIn/loadSeconds"},
        {R"({"androidGameId": "1", "iosGameId": "2", "standIn": {"waitSeconds": 1}})",
         "/standIn/waitSeconds"},
    };
    for (const Case& c : cases) {
        assets.Write("settings/ads.json", std::string(c.json));
        try {
            AdsSettings::LoadAsset(assets.Root() / "settings/ads.json");
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentException& e) {
            EXPECT_EQ(e.error.file, "assets/settings/ads.json");
            EXPECT_EQ(e.error.place, c.place) << c.json;
        }
    }
}

TEST(AdsSettings, AMissingFileIsLoggedAndGivesNoIdentifiers) {
    TempAssets assets;
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    const AdsSettings& s = AdsSettings::Get();
    // The second call must not log again, which is why exactly one error is expected below.
    AdsSettings::Get();
    Log::RemoveSink(sink);
    EXPECT_TRUE(s.androidGameId.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets/settings/ads.json"), std::string::npos);
}

}  // namespace
