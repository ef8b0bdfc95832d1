#include "platform/assets/JsonReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/Random.h"

namespace {

using nlohmann::json;

// Equal down to the kind of every number and the bits of every double: 1, 1u and 1.0 differ
// here (a field reader tells them apart), as do 0.0 and -0.0.
bool Same(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k)
            if (i.key() != k.key() || !Same(*i, *k)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) {
        return std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>());
    }
    return a == b;
}

// What reading a text came to: a document, a syntax error at a byte, or a refused number.
struct Outcome {
    json doc;
    size_t syntaxAt = 0;
    std::string refused;

    bool operator==(const Outcome& o) const {
        return syntaxAt == o.syntaxAt && refused == o.refused &&
               (syntaxAt != 0 || !refused.empty() || Same(doc, o.doc));
    }
};

Outcome Ours(const std::string& text) {
    try {
        return {JsonReader::Read(text), 0, ""};
    } catch (const JsonReadError& e) {
        return e.syntax ? Outcome{{}, e.position, ""} : Outcome{{}, 0, e.what()};
    }
}

Outcome Theirs(const std::string& text) {
    try {
        return {json::parse(text), 0, ""};
    } catch (const json::parse_error& e) {
        return {{}, e.byte, ""};
    } catch (const json::exception& e) {
        return {{}, 0, e.what()};
    }
}

std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

// Content authors have read nlohmann's line and column for years, and field readers tell its
// number kinds apart: the reader matches it on every corner of the grammar.
TEST(JsonReaderTest, ReadsWhatNlohmannReadsAndStopsWhereItStops) {
    const std::string cases[] = {
        // Documents.
        R"({"name": "A", "n": [1, -0, 0.0, -0.0, 1.5e3, 7E-2, 5e+3, 1e-400]})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"({"a": 1, "b": {"c": [[], {}, [[[]]]]}, "a": 2})",
        R"("a\"b\\c\/d\b\f\n\r\t \u00e9 \u20AC \ud83d\ude00 \u0000")",
        "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xF4\x8F\xBF\xBF\"",
        "\xEF\xBB\xBF{\"bom\": true}",
        " \t\r\n null \n",
        std::string("{}\0after the end", 16),
        "1" + std::string(400, '0'),
        // Syntax errors, at the byte the parser stops at.
        "",
        "{",
        "[1 2]",
        "[1 true]",
        "{\"a\" \"b\"}",
        "{\"a\": }",
        "[1,]",
        "{\"a\": 1,}",
        "01",
        "1.",
        "1.e5",
        "-",
        "[-]",
        "1e",
        "1e+",
        "tru",
        "trux",
        "nul",
        "[nan]",
        "'a'",
        "\"abc",
        "\"\\x\"",
        "\"\\u12g4\"",
        "\"\\ud800x\"",
        "\"\\ud800\\u0041\"",
        "\"\\udc00\"",
        "\"a\tb\"",
        "\"\xC3\"",
        "\"\xE0\x80\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xC0\xAF\"",
        "\"\xFF\"",
        "\xEF\xBBx",
        "\xEF",
        std::string("[\0]", 3),
        "[] []",
        "{\"a\": 1} x",
        // A number no double holds.
        "1e999",
        "[-1e999]",
        "{\"x\": 2e308}",
        "[1 1e999]",
    };
    for (const std::string& text : cases) EXPECT_EQ(Ours(text), Theirs(text)) << Printable(text);
}

// Random edits of documents that use every part of the grammar: each broken text must break at
// the same byte, each text still whole must read the same.
TEST(JsonReaderTest, AgreesWithNlohmannOnEditedDocuments) {
    const std::string seeds[] = {
        R"({"objects": [{"name": "A\u00e9\ud83d\ude00", "x": -12.5e-3, "n": [1, -0, 0.0, 18446744073709551616], "t": true, "f": false, "z": null, "s": "a\"b\\c\/d\n\t", "d": {"a": 1, "a": 2}}]})",
        "\xEF\xBB\xBF[1, {\"k\": [[], {}, \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"]}, 5E+3, 7e-2]",
    };
    static const char kAlphabet[] =
        "{}[]:,\"\\ u09afAFtrulsne.-+E\t\n\0\x80\xbf\xc3\xe0\xed\xef\xf0\xf4\xff";
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    Random::Seed(11);
    int agreed = 0, whole = 0;
    for (const std::string& seed : seeds) {
        for (int round = 0; round < 4000; ++round) {
            std::string text = seed;
            for (int edit = Random::Range(1, 4); edit > 0; --edit) {
                const auto at =
                    static_cast<size_t>(Random::Range(0, static_cast<int>(text.size())));
                const char c = alphabet[static_cast<size_t>(
                    Random::Range(0, static_cast<int>(alphabet.size())))];
                switch (Random::Range(0, 4)) {
                    case 0:
                        text[at] = c;
                        break;
                    case 1:
                        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                        break;
                    case 2:
                        text.erase(at, static_cast<size_t>(Random::Range(1, 5)));
                        break;
                    default:
                        text.resize(at);
                }
            }
            const Outcome theirs = Theirs(text);
            const bool same = Ours(text) == theirs;
            EXPECT_TRUE(same) << Printable(text);
            agreed += same;
            whole += theirs.syntaxAt == 0 && theirs.refused.empty();
        }
    }
    EXPECT_EQ(agreed, 8000);
    // The edits leave enough texts whole for the documents to be compared too.
    EXPECT_GT(whole, 400);
}

// A hostile file nests without end: reading it costs memory, never the call stack.
TEST(JsonReaderTest, DeepNestingNeedsNoStack) {
    const size_t depth = 1'000'000;
    try {
        JsonReader::Read(std::string(depth, '['));
        FAIL() << "read";
    } catch (const JsonReadError& e) {
        EXPECT_TRUE(e.syntax);
        EXPECT_EQ(e.position, depth + 1);
    }
    const json doc = JsonReader::Read(std::string(100'000, '[') + std::string(100'000, ']'));
    const json* at = &doc;
    size_t levels = 1;
    while (!at->empty()) {
        at = &at->front();
        ++levels;
    }
    EXPECT_EQ(levels, 100'000u);
}
