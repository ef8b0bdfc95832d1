#pragma once

#include <string>

// A number for combat log lines: whole numbers without a fraction, others with up to two
// decimals ("90", "99.5").
std::string CombatNumber(float value);
