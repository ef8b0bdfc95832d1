#pragma once

#include <array>

// The names of an enumeration's values, in value order, for scene and asset files:
//     template <> struct EnumNames<Mood> { static constexpr std::array names{"Calm", "Angry"}; };
// Kept apart from the field codecs so that a header declaring an enumeration needs no JSON.
template <class E>
struct EnumNames;
