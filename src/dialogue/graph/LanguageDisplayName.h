#pragma once

#include <string>

#include "dialogue/graph/SystemLanguage.h"

namespace COLLOQUY {

// A language's name in its own tongue ("Polski"); for a language without one, its enumerator
// name ("Unknown") or its number.
std::string LanguageDisplayName(SystemLanguage language);

}  // namespace COLLOQUY
