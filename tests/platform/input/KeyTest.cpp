/*
 * Pins the mapping between keys and names in both directions: each key must survive KeyName
 * followed by KeyFromName, and near misses in spelling must give no key.
 */
#include <gtest/gtest.h>

#include "platform/input/Key.h"

TEST(Key, EveryKeyRoundTripsThroughItsName) {
    // The cast relies on keys being numbered from 0 without gaps.
    for (int i = 0; i < kKeyCount; ++i) {
        Key key = static_cast<Key>(i);
        auto back = KeyFromName(KeyName(key));
        ASSERT_TRUE(back.has_value()) << KeyName(key);
        EXPECT_EQ(*back, key);
    }
    EXPECT_EQ(KeyName(Key::LeftShift), "LeftShift");
    EXPECT_EQ(KeyName(Key::Mouse0), "Mouse0");
    EXPECT_EQ(KeyName(Key::RightArrow), "RightArrow");
}

TEST(Key, NamesAreExactAndCaseSensitive) {
    for (std::string_view name : {"space", "SPACE", "Shift", "Mouse3", "", " Space", "Space "}) {
        EXPECT_FALSE(KeyFromName(name).has_value()) << "'" << name << "'";
    }
}
