#pragma once

#include <string>
#include <string_view>

// The keys of the saved game in the store, in one place for the code and the tests. Flags are
// stored as the strings "true"/"false" ("yes" for a picked mushroom).
namespace SavedKeys {

// The progress checkpoint.
inline constexpr std::string_view kX = "x";  // the player's position, floats
inline constexpr std::string_view kY = "y";
inline constexpr std::string_view kZ = "z";
inline constexpr std::string_view kSable = "Sable";          // "true" once the sabre is found
inline constexpr std::string_view kMushrooms = "mushrooms";  // the collected count, an int
// Per mushroom, by its object's name: "isCollected3".
inline std::string Collected(std::string_view mushroomName) {
    return "isCollected" + std::string(mushroomName);
}

// Per pier, by its object's name: "Pier2".
inline std::string Pier(std::string_view pierName) {
    return "Pier" + std::string(pierName);
}

inline constexpr std::string_view kIntro = "Intro";  // "true" once the intro was watched
inline constexpr std::string_view kFoodKilled = "FoodKilled";
inline constexpr std::string_view kPassword = "Password";
// The dialogue language, a SystemLanguage number.
inline constexpr std::string_view kSelectedLocalization = "SelectedLocalization";

}  // namespace SavedKeys
