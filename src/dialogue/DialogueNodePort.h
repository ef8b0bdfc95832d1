#pragma once

#include <string>
#include <vector>

#include "dialogue/LanguageGeneric.h"

namespace COLLOQUY {

// One answer of a choice: where it leads and its label per language. The authoring tool's text
// widget for the label is not part of the stored record.
struct DialogueNodePort {
    std::string InputGuid;   // the node the answer leads to
    std::string OutputGuid;  // the port's own id on the authoring canvas
    std::vector<LanguageGeneric<std::string>> TextLanguage;
};

}  // namespace COLLOQUY
