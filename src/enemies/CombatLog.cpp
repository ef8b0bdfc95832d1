/*
 * Prints a float with two decimals, then trims trailing zeros and a bare point.
 */
#include "enemies/CombatLog.h"

#include <cstdio>

std::string CombatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and trims to "-0", which is returned as
    // "0".
    return s == "-0" ? "0" : s;
}
