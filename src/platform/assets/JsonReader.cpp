/*
 * Turns JSON text into a document in one forward pass, with a loop and an explicit stack in place
 * of recursion. ReadDocument asks Next for tokens and checks that each may stand where it does.
 * Next leaves a string's content in `text` and a number's extent between `numberStart` and `at`,
 * so both must be used before another token is read. Place then stores the finished value in the
 * root, in an open array's pending elements or in an object's slot. Syntax errors go through Fail,
 * which derives the position from the bytes consumed, so an offending byte is consumed before
 * failing.
 */
#include "platform/assets/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// Takes an int so that the -1 which Get returns at the end of the text can be tested as well; it
// counts as no digit.
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// JSON allows just these four; std::isspace would also let a vertical tab or a form feed through.
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Writes one code point as one to four bytes: the lead byte's high bits tell the length, and each
// following byte carries six bits. U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC. It does not
// check for surrogates or values above U+10FFFF; ReadEscape rules them out before calling.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

nlohmann::json JsonReader::Read(std::string_view text) {
    JsonReader reader(text);
    return reader.ReadDocument();
}

JsonReader::JsonReader(std::string_view t)
    : begin(reinterpret_cast<const unsigned char*>(t.data())), at(begin), end(begin + t.size()) {}

// At the end of the text `at` stays where it is and only `pastEnd` is set, so asking again does
// not move the error position any further.
int JsonReader::Get() {
    if (at < end) return *at++;
    pastEnd = true;
    return -1;
}

// For "[1,]" the closing bracket is the fourth byte and already consumed, which gives 4. For "[1,"
// three bytes were consumed and then the end, which gives 3 + 1 = 4.
void JsonReader::Fail() const {
    const auto consumed = static_cast<size_t>(at - begin) + (pastEnd ? 1 : 0);
    throw JsonReadError(true, consumed, "not valid JSON at byte " + std::to_string(consumed));
}

void JsonReader::SkipByteOrderMark() {
    // The first byte of the mark cannot start a JSON value, so once it is seen the other two must
    // follow.
    if (at == end || *at != 0xEF) return;
    ++at;
    if (Get() != 0xBB || Get() != 0xBF) Fail();
}

// Each turn of the outer loop handles one value. For {"a":[1]} the object is placed and its key
// taken, the array is opened, and 1 is placed; the inner loop then closes the array into the key's
// slot, closes the object, finds the stack empty and demands the end of the text.
nlohmann::json JsonReader::ReadDocument() {
    SkipByteOrderMark();
    Token t = Next();
    for (;;) {
        // `t` starts a value.
        switch (t) {
            case Token::BeginObject:
                // Place also pushes the frame of the new object, which is why an empty object has
                // to pop it again just below.
                Place(nlohmann::json(nlohmann::json::value_t::object));
                t = Next();
                if (t == Token::EndObject) {
                    stack.pop_back();
                    break;
                }
                if (t != Token::String) Fail();
                TakeKey();
                if (Next() != Token::NameSeparator) Fail();
                t = Next();
                continue;
            case Token::BeginArray:
                // Unlike an object, an array is not placed when it opens. It becomes a value only
                // in CloseArray, once its elements are known.
                OpenArray();
                t = Next();
                if (t == Token::EndArray) {
                    CloseArray();
                    break;
                }
                continue;
            case Token::String:
                Place(nlohmann::json(std::move(text)));
                break;
            case Token::Number:
                Place(NumberValue());
                break;
            case Token::True:
                Place(nlohmann::json(true));
                break;
            case Token::False:
                Place(nlohmann::json(false));
                break;
            case Token::Null:
                Place(nlohmann::json(nullptr));
                break;
            // A token that cannot start a value ends up here, among them the closing bracket after
            // a trailing comma, as in "[1,]", and the end of an empty text.
            default:
                Fail();
        }
        // A value is complete: close the containers it completes, up to the next value.
        for (;;) {
            if (stack.empty()) {
                // After the outermost value only whitespace may follow, so "1 2" fails here.
                if (Next() != Token::End) Fail();
                return std::move(root);
            }
            // The frame has to be looked at again on each turn, because closing one container
            // uncovers its parent, which may be of the other kind.
            const bool inArray = stack.back().object == nullptr;
            t = Next();
            if (t == Token::ValueSeparator) {
                t = Next();
                if (!inArray) {
                    if (t != Token::String) Fail();
                    TakeKey();
                    if (Next() != Token::NameSeparator) Fail();
                    t = Next();
                }
                // Leaves only the inner loop; `t` now holds the first token of the next value, as
                // the outer loop expects.
                break;
            }
            if (t != (inArray ? Token::EndArray : Token::EndObject)) Fail();
            if (inArray)
                CloseArray();
            else
                stack.pop_back();
        }
    }
}

void JsonReader::TakeKey() {
    // The hint makes insertion cheap when keys arrive in sorted order and is harmless otherwise.
    // The null is a placeholder until Place fills the slot. Moving from `text` is fine because
    // ReadString clears it before reuse.
    Frame& f = stack.back();
    // A later duplicate keeps the first one's place and takes its value.
    auto it = f.object->emplace_hint(f.object->end(), std::move(text), nullptr);
    f.slot = &it->second;
}

// An object is passed in empty and gets its frame here, after it has reached its final owner. A
// finished array gets none, since nothing more is added to it.
void JsonReader::Place(nlohmann::json&& value) {
    nlohmann::json* placed;
    if (stack.empty()) {
        root = std::move(value);
        placed = &root;
    } else if (Frame& f = stack.back(); !f.object) {
        elements.push_back(std::move(value));
        placed = &elements.back();
    } else {
        *f.slot = std::move(value);
        placed = f.slot;
    }
    // The object's members live in nodes of their own: they stay put while `elements` grows.
    if (placed->is_object())
        stack.push_back({placed->get_ptr<nlohmann::json::object_t*>(), nullptr, 0});
}

// Remembers how many elements were already waiting, since nested arrays share the one list.
void JsonReader::OpenArray() {
    stack.push_back({nullptr, nullptr, elements.size()});
}

// For [1,[2,3]] the inner array starts at 1 with 1, 2, 3 waiting. It takes 2 and 3, the list
// shrinks to 1, and the new array is pushed behind it as the outer array's second element.
void JsonReader::CloseArray() {
    const auto first = elements.begin() + static_cast<std::ptrdiff_t>(stack.back().start);
    // The frame must go before Place is called, so that Place sees the parent container; `start`
    // has been read by then.
    stack.pop_back();
    nlohmann::json array(nlohmann::json::value_t::array);
    array.get_ptr<nlohmann::json::array_t*>()->assign(std::make_move_iterator(first),
                                                      std::make_move_iterator(elements.end()));
    // The moved-from elements must be removed before Place, which may append the array to this
    // same list.
    elements.erase(first, elements.end());
    Place(std::move(array));
}

JsonReader::Token JsonReader::Next() {
    while (at < end && IsSpace(*at)) ++at;
    const int c = Get();
    switch (c) {
        case '{':
            return Token::BeginObject;
        case '}':
            return Token::EndObject;
        case '[':
            return Token::BeginArray;
        case ']':
            return Token::EndArray;
        case ':':
            return Token::NameSeparator;
        case ',':
            return Token::ValueSeparator;
        case '"':
            ReadString();
            return Token::String;
        case 't':
            ReadLiteral("rue");
            return Token::True;
        case 'f':
            ReadLiteral("alse");
            return Token::False;
        case 'n':
            ReadLiteral("ull");
            return Token::Null;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            // Only the extent is found here. The conversion waits until ReadDocument has accepted
            // a number at this point, so a misplaced number is a syntax error whatever its size.
            ScanNumber(static_cast<unsigned char>(c));
            return Token::Number;
        // A NUL byte ends the text as its end does: what follows it is not read.
        case 0:
        case -1:
            return Token::End;
        default:
            Fail();
    }
}

// Next has consumed the first letter already. What follows the word is left to the next token, so
// "truex" fails on the x.
void JsonReader::ReadLiteral(std::string_view rest) {
    for (char expected : rest)
        if (Get() != static_cast<unsigned char>(expected)) Fail();
}

// Copies whole stretches of plain bytes instead of one at a time: `run` marks where the part not
// yet copied begins, and only an escape or the closing quote flushes it.
void JsonReader::ReadString() {
    text.clear();
    const unsigned char* run = at;
    for (;;) {
        if (at == end) {
            pastEnd = true;
            Fail();
        }
        const unsigned char c = *at;
        if (c == '"') {
            text.append(reinterpret_cast<const char*>(run), static_cast<size_t>(at - run));
            ++at;
            return;
        }
        // The byte is passed before it is judged, so that Fail counts it as consumed.
        ++at;
        if (c >= 0x20 && c < 0x80 && c != '\\') continue;
        if (c < 0x20) Fail();
        if (c == '\\') {
            // The -1 leaves out the backslash, which has been passed already.
            text.append(reinterpret_cast<const char*>(run), static_cast<size_t>(at - 1 - run));
            ReadEscape();
            run = at;
            continue;
        }
        // The checked bytes stay in the current run and are copied along with it.
        ReadUtf8Tail(c);
    }
}

void JsonReader::ReadEscape() {
    switch (Get()) {
        case '"':
            text += '"';
            return;
        case '\\':
            text += '\\';
            return;
        case '/':
            text += '/';
            return;
        case 'b':
            text += '\b';
            return;
        case 'f':
            text += '\f';
            return;
        case 'n':
            text += '\n';
            return;
        case 'r':
            text += '\r';
            return;
        case 't':
            text += '\t';
            return;
        case 'u':
            break;
        default:
            Fail();
    }
    unsigned cp = ReadHex4();
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        // A high surrogate needs its low one at once.
        if (Get() != '\\' || Get() != 'u') Fail();
        const unsigned low = ReadHex4();
        if (low < 0xDC00 || low > 0xDFFF) Fail();
        // Each half carries ten bits. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
        // and the largest pair gives exactly 0x10FFFF.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        Fail();
    }
    AppendUtf8(text, cp);
}

// Needs exactly four digits of either case: 00e9 gives 14 * 16 + 9 = 233. The end of the text
// matches no range and fails like a wrong character.
unsigned JsonReader::ReadHex4() {
    unsigned cp = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = Get();
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            Fail();
        cp = cp * 16 + digit;
    }
    return cp;
}

void JsonReader::ReadUtf8Tail(unsigned char lead) {
    // The bytes allowed after each lead byte: no overlong forms, no surrogates, nothing above
    // U+10FFFF.
    int lo = 0x80, hi = 0xBF, more;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        Fail();
    }
    for (int i = 0; i < more; ++i) {
        const int c = Get();
        if (c < lo || c > hi) Fail();
        // The narrowed range holds only for the first byte after the lead; later ones may be
        // anything from 0x80 to 0xBF.
        lo = 0x80;
        hi = 0xBF;
    }
}

// Follows JSON's number grammar. Optional parts are recognised by looking at `*at` without
// consuming it, because the byte after a number belongs to the next token; bytes that must be
// digits go through Get so that an error counts them.
void JsonReader::ScanNumber(unsigned char first) {
    numberStart = at - 1;
    numberIsFloat = false;
    auto digits = [this] {
        while (at < end && IsDigit(*at)) ++at;
    };
    if (first == '-') {
        const int c = Get();
        if (!IsDigit(c)) Fail();
        // Nothing more is taken after a leading zero, so "01" reads as the number 0 followed by an
        // unexpected 1.
        if (c != '0') digits();
    } else if (first != '0') {
        digits();
    }
    if (at < end && *at == '.') {
        numberIsFloat = true;
        ++at;
        if (!IsDigit(Get())) Fail();
        digits();
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        numberIsFloat = true;
        ++at;
        int c = Get();
        if (c == '+' || c == '-') c = Get();
        if (!IsDigit(c)) Fail();
        digits();
    }
}

// Relies on `at` still standing right behind the number, so it must run before Next is called
// again.
nlohmann::json JsonReader::NumberValue() const {
    const char* s = reinterpret_cast<const char*>(numberStart);
    const char* e = reinterpret_cast<const char*>(at);
    if (!numberIsFloat) {
        // An integer too long for 64 bits is read as a double, as nlohmann's parser does.
        if (*s == '-') {
            int64_t v = 0;
            auto r = std::from_chars(s, e, v);
            if (r.ec == std::errc() && r.ptr == e) return nlohmann::json::number_integer_t(v);
        } else {
            // 18446744073709551615 still fits here; one more overflows and falls through to the
            // double below.
            uint64_t v = 0;
            auto r = std::from_chars(s, e, v);
            if (r.ec == std::errc() && r.ptr == e) return nlohmann::json::number_unsigned_t(v);
        }
    }
    double d = 0;
    auto r = std::from_chars(s, e, d);
    // An out-of-range result leaves `d` as it was and does not tell which way it went, while
    // strtod does: 1e-400 becomes 0 and 1e400 becomes infinity.
    if (r.ec != std::errc()) {
        // Beyond a double's range either way: too small keeps what strtod makes of it (a
        // subnormal or zero), too large is refused below.
        const std::string token(s, e);
        d = std::strtod(token.c_str(), nullptr);
    }
    if (!std::isfinite(d))
        throw JsonReadError(false, 0,
                            "[json.exception.out_of_range.406] number overflow parsing '" +
                                std::string(s, e) + "'");
    return nlohmann::json::number_float_t(d);
}
