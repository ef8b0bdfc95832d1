/*
 * Checks that MovePrefsFileAside renames a store file after the time it is given, adds a counter
 * when that name is taken, and takes the write-ahead log along. Passing in a fixed moment makes
 * the expected names exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/PrefsFileAside.h"

namespace {

// 2024-01-02 03:04:05 UTC.
const auto moment = std::chrono::system_clock::time_point(std::chrono::seconds(1704164645));

TEST(PrefsFileAside, NamesCarryTheUtcTimeAndACounterAndNeverReplaceAFile) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    // Occupies the -2 name in advance. The first move gets the plain name; the second finds both
    // the plain name and -2 taken and must go on to -3.
    WriteBytes(dir / "prefs.sqlite.corrupt-20240102T030405Z-2", "older");
    std::string error;

    WriteBytes(file, "first");
    // Only the first move has a log beside it. SQLite looks for a log under the database's full
    // name plus "-wal", so it must be renamed to match.
    WriteBytes(dir / "prefs.sqlite-wal", "first log");
    auto first = MovePrefsFileAside(file, moment, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->filename(), "prefs.sqlite.corrupt-20240102T030405Z");

    WriteBytes(file, "second");
    auto second = MovePrefsFileAside(file, moment, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->filename(), "prefs.sqlite.corrupt-20240102T030405Z-3");

    EXPECT_EQ(dir.Names(), (std::vector<std::string>{
                               "prefs.sqlite.corrupt-20240102T030405Z",
                               "prefs.sqlite.corrupt-20240102T030405Z-2",
                               "prefs.sqlite.corrupt-20240102T030405Z-3",
                               "prefs.sqlite.corrupt-20240102T030405Z-wal",
                           }));
    EXPECT_EQ(ReadBytes(*first), "first");
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite.corrupt-20240102T030405Z-wal"), "first log");
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite.corrupt-20240102T030405Z-2"), "older");
    EXPECT_EQ(ReadBytes(*second), "second");
}

TEST(PrefsFileAside, AMissingFileIsReportedNotInvented) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(MovePrefsFileAside(dir / "prefs.sqlite", moment, error));
    EXPECT_NE(error.find("prefs.sqlite"), std::string::npos) << error;
    EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
