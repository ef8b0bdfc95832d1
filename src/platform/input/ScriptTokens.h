#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of an input script cut into its words. A word is a run of characters other than
// blanks, '"' and '#', or a quoted string ("...", with \" and \\ as the only escapes); a '#'
// outside quotes starts a comment that runs to the end of the line.
struct ScriptTokens {
    struct Token {
        std::string text;
        bool quoted = false;
    };

    std::vector<Token> tokens;
    std::string error;  // why the line could not be cut; empty when it could

    static ScriptTokens Split(std::string_view line);
};
