/*
 * Checks that a PrefsStore gives back what was written to it: int, float and string values,
 * deletions, exact key comparison, the order of entries and the reports to a write observer. The
 * tests run twice, on a store in memory and on a file in a fresh temporary directory. A test
 * writes through the fixture's store, then usually reads through the reference from Reopened(),
 * which closes and reopens a file store so that the values read came from disk. The observer test
 * watches the live store and does not reopen it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/PrefsStore.h"

namespace {

enum class Backing { Memory, File };

// Every behaviour of the values holds for a store in memory and for one on a file; on a file it
// must also hold after closing and opening the file again.
class PrefsStoreValues : public ::testing::TestWithParam<Backing> {
protected:
    // A store with the wrong backing ends the test here, before its results could pass for those
    // of the other backing.
    void SetUp() override {
        store = OpenStore();
        ASSERT_EQ(store->IsPersistent(), GetParam() == Backing::File);
    }

    // The path is the same on each call, so for a file a second call finds what the first store
    // wrote.
    std::unique_ptr<PrefsStore> OpenStore() {
        return GetParam() == Backing::Memory ? PrefsStore::OpenInMemory()
                                             : PrefsStore::Open(dir / "prefs.sqlite");
    }

    // The same store, or for a file the store read back from it.
    PrefsStore& Reopened() {
        if (GetParam() == Backing::File) {
            // The old store must be gone before the file is opened again; plain assignment would
            // open the second while the first still existed. A reference from an earlier
            // Reopened() dangles after this.
            store.reset();
            store = OpenStore();
        }
        return *store;
    }

    // Declared before store and so destroyed after it: the store is closed before its directory is
    // removed.
    TempDir dir;
    std::unique_ptr<PrefsStore> store;
};

// Compares floats by representation, because == is too lax for a round trip: -0.0f == 0.0f holds,
// while their bits are 0x80000000 and 0.
uint32_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

TEST_P(PrefsStoreValues, EveryKindRoundTripsExactly) {
    // Keys must differ across the three lists: they share one store, so a repeated key would
    // replace the earlier value and upset the count at the end.
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0},
        {"negative", -1},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
    };
    // Values that rounding to a few decimals, dropping the sign of zero or flushing subnormals to
    // zero would change.
    const std::vector<std::pair<std::string, float>> floats = {
        {"x", 94.0f},
        {"tenth", 0.1f},
        {"negativeZero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minusInfinity", -std::numeric_limits<float>::infinity()},
    };
    // Text that could be altered on the way: an empty string, a word that looks like a bool,
    // multi-byte characters, SQL quoting, a zero byte in the middle and a long value.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"Sable", "true"},
        {"cyrillic", "Грибы и пирс"},
        {"quotes", "it's \"quoted\"; DROP TABLE prefs"},
        {"embeddedNul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'm')},
    };
    for (const auto& [key, value] : ints) ASSERT_TRUE(store->SetInt(key, value));
    for (const auto& [key, value] : floats) ASSERT_TRUE(store->SetFloat(key, value));
    for (const auto& [key, value] : strings) ASSERT_TRUE(store->SetString(key, value));
    // The explicit length of 7 keeps the zero byte and what follows it; from a bare literal the
    // key would be just "nul", which is checked to be absent below.
    ASSERT_TRUE(store->SetString(std::string("nul\0key", 7), "held"));
    ASSERT_TRUE(store->SetInt("", 12));

    PrefsStore& read = Reopened();
    // The defaults 7, 7.0f and "?" are in none of the lists, so a lost key cannot pass for a
    // stored value.
    for (const auto& [key, value] : ints) EXPECT_EQ(read.GetInt(key, 7), value) << key;
    for (const auto& [key, value] : floats) {
        EXPECT_EQ(Bits(read.GetFloat(key, 7.0f)), Bits(value)) << key;
    }
    for (const auto& [key, value] : strings) EXPECT_EQ(read.GetString(key, "?"), value) << key;
    EXPECT_EQ(read.GetString(std::string("nul\0key", 7)), "held");
    EXPECT_FALSE(read.HasKey("nul"));
    EXPECT_EQ(read.GetInt(""), 12);
    // 4 ints, 8 floats and 6 strings, plus the key with the zero byte and the empty key, make 20.
    EXPECT_EQ(read.Entries().size(), ints.size() + floats.size() + strings.size() + 2);
}

// NaN compares unequal even to itself, so it is tested with isnan, and its exact bits are not
// required to survive. The default 22 is a number, so a value that was dropped would show.
TEST_P(PrefsStoreValues, NotANumberStaysNotANumber) {
    ASSERT_TRUE(store->SetFloat("y", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(Reopened().GetFloat("y", 22.0f)));
    EXPECT_TRUE(store->HasKey("y"));
}

// A getter answers only for its own kind and converts nothing: "Password" holds the string "12",
// yet GetInt gives the default, not 12. HasKey is true whatever the kind.
TEST_P(PrefsStoreValues, AbsentKeysAndOtherKindsReadAsTheDefault) {
    ASSERT_TRUE(store->SetInt("mushrooms", 5));
    ASSERT_TRUE(store->SetFloat("x", 94.5f));
    ASSERT_TRUE(store->SetString("Password", "12"));
    PrefsStore& read = Reopened();

    for (const char* key : {"mushrooms", "x", "Password", "absent"}) {
        SCOPED_TRACE(key);
        bool isInt = std::string_view(key) == "mushrooms";
        bool isFloat = std::string_view(key) == "x";
        bool isString = std::string_view(key) == "Password";
        EXPECT_EQ(read.GetInt(key), isInt ? 5 : 0);
        EXPECT_EQ(read.GetInt(key, -3), isInt ? 5 : -3);
        EXPECT_EQ(read.GetFloat(key, 250.0f), isFloat ? 94.5f : 250.0f);
        EXPECT_EQ(read.GetString(key), isString ? "12" : "");
        EXPECT_EQ(read.GetString(key, "false"), isString ? "12" : "false");
        EXPECT_EQ(read.HasKey(key), isInt || isFloat || isString);
    }
}

TEST_P(PrefsStoreValues, KeysAreComparedExactly) {
    ASSERT_TRUE(store->SetString("Pier1", "false"));
    PrefsStore& read = Reopened();
    for (const char* other : {"pier1", "PIER1", "Pier1 ", " Pier1", "Pier10", "Pier"}) {
        EXPECT_FALSE(read.HasKey(other)) << other;
        EXPECT_EQ(read.GetString(other, "true"), "true") << other;
    }
    EXPECT_EQ(read.GetString("Pier1", "true"), "false");
}

// A key holds one value of one kind. The four writes end with a float, so the string and int
// getters fall back to their defaults and Entries() shows a single entry, not one per kind.
TEST_P(PrefsStoreValues, AWriteOfAnotherKindReplacesTheValue) {
    ASSERT_TRUE(store->SetString("GraphicsQuality", "high"));
    ASSERT_TRUE(store->SetInt("GraphicsQuality", 2));
    ASSERT_TRUE(store->SetString("GraphicsQuality", "low"));
    ASSERT_TRUE(store->SetFloat("GraphicsQuality", 1.5f));
    PrefsStore& read = Reopened();
    EXPECT_EQ(read.GetString("GraphicsQuality", "none"), "none");
    EXPECT_EQ(read.GetInt("GraphicsQuality", -1), -1);
    EXPECT_EQ(read.GetFloat("GraphicsQuality", 0.0f), 1.5f);
    EXPECT_EQ(read.Entries(), (std::vector<PrefsEntry>{{"GraphicsQuality", 1.5f}}));
}

TEST_P(PrefsStoreValues, DeleteKeyRemovesOnlyThatKey) {
    ASSERT_TRUE(store->SetFloat("x", 1.0f));
    ASSERT_TRUE(store->SetFloat("y", 2.0f));
    ASSERT_TRUE(store->DeleteKey("x"));
    // Deleting a key that is not there counts as success.
    ASSERT_TRUE(store->DeleteKey("never written"));
    PrefsStore& read = Reopened();
    EXPECT_FALSE(read.HasKey("x"));
    EXPECT_EQ(read.GetFloat("x", 94.0f), 94.0f);
    EXPECT_EQ(read.Entries(), (std::vector<PrefsEntry>{{"y", 2.0f}}));
}

TEST_P(PrefsStoreValues, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    for (int n = 1; n <= 37; ++n)
        ASSERT_TRUE(store->SetString("isCollected" + std::to_string(n), "yes"));
    ASSERT_TRUE(store->SetInt("optionvalue", 3));
    ASSERT_TRUE(store->DeleteAll());
    // Checked on the live store, before the next write and before any reopening.
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_TRUE(store->SetString("Intro", "true"));
    PrefsStore& read = Reopened();
    EXPECT_EQ(read.Entries(), (std::vector<PrefsEntry>{{"Intro", std::string("true")}}));
}

// Order is by byte, not alphabetical: 'P' (0x50) and 'S' (0x53) come before 'a' (0x61), and
// "isCollected1" precedes "isCollected12" as its prefix. The keys are written in another order, so
// insertion order would fail.
TEST_P(PrefsStoreValues, EntriesAreSortedByKeyBytes) {
    for (const char* key : {"z", "Sable", "isCollected12", "Pier2", "isCollected1", "a", "x"}) {
        ASSERT_TRUE(store->SetInt(key, 1));
    }
    std::vector<std::string> keys;
    for (const PrefsEntry& entry : Reopened().Entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Pier2", "Sable", "a", "isCollected1",
                                              "isCollected12", "x", "z"}));
}

TEST_P(PrefsStoreValues, ObserverSeesEachWriteAsItHappens) {
    std::vector<std::tuple<std::string, std::string, std::string>> seen;
    store->SetWriteObserver([&](std::string_view op, std::string_view key, std::string_view value) {
        // Copies the views into strings, so nothing here depends on them staying valid after the
        // call.
        seen.emplace_back(op, key, value);
    });
    store->SetFloat("x", 0.1f);
    store->SetInt("mushrooms", -7);
    store->SetString("Sable", "true");
    store->DeleteKey("x");
    store->Flush();
    store->DeleteAll();
    // The observer refers to the local list, while the store lives on in the fixture, so it is
    // detached before the list goes away. The write after it must not be recorded.
    store->SetWriteObserver(nullptr);
    store->SetInt("after", 1);
    EXPECT_EQ(seen, (std::vector<std::tuple<std::string, std::string, std::string>>{
                        {"SetFloat", "x", "0.1"},
                        {"SetInt", "mushrooms", "-7"},
                        {"SetString", "Sable", "true"},
                        {"DeleteKey", "x", ""},
                        {"Flush", "", ""},
                        {"DeleteAll", "", ""},
                    }));
}

// Without this no TEST_P above would run. The lambda gives readable test name suffixes instead of
// 0 and 1.
INSTANTIATE_TEST_SUITE_P(Backings, PrefsStoreValues,
                         ::testing::Values(Backing::Memory, Backing::File), [](const auto& info) {
                             return info.param == Backing::Memory ? "Memory" : "File";
                         });

}  // namespace
