/*
 * Checks how a window's size and mode are chosen from run options and a preference store, how they
 * are written back, and how a screenshot gets its name. The stores live in memory and the
 * screenshot folder is temporary, so no test touches a player's own files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/WindowKeys.h"
#include "frontend/WindowSettings.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempDir.h"

TEST(WindowSettings, TheCommandLineBeatsWhatWasRememberedWhichBeatsTheDefault) {
    auto store = PrefsStore::OpenInMemory();
    RunOptions none;
    WindowSettings s = WindowSettings::Choose(none, store.get());
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_FALSE(s.fullscreen);

    WindowSettings left{1600, 900, true};
    left.Remember(*store);
    s = WindowSettings::Choose(none, store.get());
    EXPECT_EQ(s.width, 1600);
    EXPECT_EQ(s.height, 900);
    EXPECT_TRUE(s.fullscreen);

    // All three values differ from the stored 1600, 900 and fullscreen, so none of them can pass
    // by falling back to the store.
    RunOptions asked;
    asked.windowMode = WindowMode::Windowed;
    asked.windowWidth = 720;
    asked.windowHeight = 1560;
    s = WindowSettings::Choose(asked, store.get());
    EXPECT_EQ(s.width, 720);
    EXPECT_EQ(s.height, 1560);
    EXPECT_FALSE(s.fullscreen);

    store->SetInt(WindowSettings::kWidthKey, -5);  // not a size we wrote: ignored
    EXPECT_EQ(WindowSettings::Choose(none, store.get()).width, 1280);
}

TEST(WindowSettings, RememberingWhatIsStoredWritesNothing) {
    auto store = PrefsStore::OpenInMemory();
    int writes = 0;
    store->SetWriteObserver(
        [&](std::string_view, std::string_view, std::string_view) { ++writes; });
    const WindowSettings s{1024, 768, false};
    s.Remember(*store);
    EXPECT_EQ(writes, 3);
    s.Remember(*store);
    EXPECT_EQ(writes, 3);
}

TEST(WindowKeys, ScreenshotsTakeTheFirstFreeName) {
    const std::filesystem::path dir = MakeTempDir("shots");
    EXPECT_EQ(WindowKeys::FreeName(dir).filename(), "isle-001.png");
    // Any content will do: the name counts as taken because the file exists, so 001 gives way to
    // 002.
    std::ofstream(dir / "isle-001.png") << "x";
    EXPECT_EQ(WindowKeys::FreeName(dir).filename(), "isle-002.png");
    std::filesystem::remove_all(dir);
}
