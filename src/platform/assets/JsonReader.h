#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Why a JSON text could not be read. A syntax error has the byte the reader stopped at: 1 for
// the first byte of the text, the text's size + 1 when it ended too soon. A number too large for
// a double is no syntax error and has no place.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(bool syntax, size_t position, const std::string& message)
        : std::runtime_error(message), syntax(syntax), position(position) {}
    bool syntax;
    size_t position;
};

// Reads a whole JSON text into a document, several times faster than nlohmann's own parser (a
// scene's load is mostly reading its file), accepting exactly what that parser accepts and giving
// the same document: integers stay unsigned or signed as written and fall back to doubles when
// too long, a later duplicate key replaces the earlier one, a UTF-8 byte-order mark is skipped,
// a NUL byte ends the text. A syntax error stops at the same byte nlohmann's parser stops at, so
// its line and column are the ones authors have seen all along. Nesting has no limit and costs
// no call stack.
class JsonReader {
public:
    static nlohmann::json Read(std::string_view text);

private:
    explicit JsonReader(std::string_view text);

    enum class Token {
        BeginObject,
        EndObject,
        BeginArray,
        EndArray,
        NameSeparator,
        ValueSeparator,
        String,
        Number,
        True,
        False,
        Null,
        End
    };
    // A container being filled: an object, with the slot its next value goes to, or an array,
    // whose elements wait in `elements` from `start` on until it is complete (so that it is
    // made once, of its final size).
    struct Frame {
        nlohmann::json::object_t* object;
        nlohmann::json* slot;
        size_t start;
    };

    nlohmann::json ReadDocument();
    void SkipByteOrderMark();
    Token Next();
    void ReadLiteral(std::string_view rest);
    void ReadString();
    void ReadEscape();
    unsigned ReadHex4();
    void ReadUtf8Tail(unsigned char lead);
    void ScanNumber(unsigned char first);
    nlohmann::json NumberValue() const;
    // Takes the key just read as the slot of the object being filled.
    void TakeKey();
    // Puts a value where the next one goes; an object then takes the values that follow.
    void Place(nlohmann::json&& value);
    void OpenArray();
    void CloseArray();

    // Consumes one byte, or the end of the text (as -1, once).
    int Get();
    // Stops at the last byte consumed.
    [[noreturn]] void Fail() const;

    const unsigned char* begin;
    const unsigned char* at;
    const unsigned char* end;
    bool pastEnd = false;  // the end itself was consumed
    const unsigned char* numberStart = nullptr;
    bool numberIsFloat = false;
    std::string text;  // the last string read
    std::vector<Frame> stack;
    std::vector<nlohmann::json> elements;
    nlohmann::json root;
};
