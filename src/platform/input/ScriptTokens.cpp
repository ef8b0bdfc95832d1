/*
 * Cuts a script line into words in one left-to-right pass, with i at the next unread character.
 * Each turn of the loop skips a blank, stops at a comment or reads one word, quoted or bare. The
 * first mistake sets the error and returns at once, leaving the words already cut in place, so
 * check the error before using them.
 */
#include "platform/input/ScriptTokens.h"

namespace {

// A carriage return counts as blank, so a line with a CRLF ending leaves none on its last word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

ScriptTokens ScriptTokens::Split(std::string_view line) {
    ScriptTokens out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash at the very end leaves closed false and is reported as an
                    // unterminated quote.
                    if (i == line.size()) break;
                    char escaped = line[i++];
                    if (escaped != '"' && escaped != '\\') {
                        out.error = std::string("unknown escape '\\") + escaped + "'";
                        return out;
                    }
                    c = escaped;
                }
                token.text += c;
            }
            if (!closed) {
                out.error = "unterminated quote";
                return out;
            }
            if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                out.error = "expected a space after a quoted word";
                return out;
            }
        } else {
            std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#' && line[i] != '"') ++i;
            token.text = std::string(line.substr(start, i - start));
            if (i < line.size() && line[i] == '"') {
                out.error = "stray quote after '" + token.text + "'";
                return out;
            }
        }
        out.tokens.push_back(std::move(token));
    }
    return out;
}
