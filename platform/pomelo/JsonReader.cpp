/*
 * Parses JSON text by recursive descent: value() looks at one byte and hands over to the object,
 * array, string, word or number reader, which call back into it for nested values. They share one
 * cursor, which moves forward over the input and steps back only to place an error. The first
 * failure is recorded with its position and travels up as nullptr or false, while owning pointers
 * free the half-built containers. Strings without escapes are used straight from the input; the
 * others are decoded into one shared buffer.
 */
#include "pomelo/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <system_error>

namespace pomelo {

namespace {

using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

// Nesting is recursion here, so this limit also bounds the stack a hostile or broken text can use
// up.
constexpr int kMaxDepth = JSON_PARSER_MAX_DEPTH;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits the code point into groups of 6 bits under a lead byte that tells the length. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at p (its lead byte is
// 0x80 or more), or 0: no overlong forms, no surrogates, nothing past
// U+10FFFF.
size_t utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = p[0];
    size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a narrowed range. After E0 it starts at A0, as lower values
        // would be overlong; after ED it ends at 9F, as higher ones would encode surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0, second bytes below 90 would be overlong; after F4, those above 8F would pass
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is compared first, so p[1] is not read past the end of the input.
    if (static_cast<size_t>(end - p) < length || p[1] < low || p[1] > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF) {
            return 0;
        }
    }
    return length;
}

// strtod in the "C" locale, whatever locale the program chose.
double strtodC(const char* text) {
    // Created once, on the first call, and kept for the life of the process. Under a locale with a
    // decimal comma, plain strtod would stop at the dot of "1.5".
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text, nullptr, c);
}

class Reader {
public:
    Reader(const char* data, size_t size) : _begin(data), _p(data), _end(data + size) {}

    // Expects exactly one value with optional space around it. "1 2" fails at byte 2, where the
    // second value starts, and the tree already built is released.
    json_t* document(std::string& error) {
        skipSpace();
        JsonPtr root(value(1), &json_decref);
        if (root) {
            skipSpace();
            if (_p != _end) {
                fail("text after the value");
                root.reset();
            }
        }
        if (!root) {
            error = _error + " at byte " + std::to_string(_failedAt - _begin);
        }
        return root.release();
    }

private:
    // A string's text: into the input when it has no escapes, else into _text.
    struct Text {
        const char* data;
        size_t size;
    };

    // Keeps the first failure only, so the innermost cause and its position survive while the
    // callers unwind. Returning nullptr lets a reader fail and return in one statement.
    json_t* fail(const char* what) {
        if (_error.empty()) {
            _error = what;
            _failedAt = _p;
        }
        return nullptr;
    }

    void skipSpace() {
        while (_p != _end && isSpace(*_p)) {
            ++_p;
        }
    }

    // Callers skip the space before the value; it is not skipped here. The outermost value has
    // depth 1 and each container passes depth + 1 to its items.
    json_t* value(int depth) {
        if (depth > kMaxDepth) {
            return fail("values nested too deeply");
        }
        if (_p == _end) {
            return fail("a value expected");
        }
        switch (*_p) {
        case '{':
            return object(depth);
        case '[':
            return array(depth);
        case '"': {
            Text text{nullptr, 0};
            // The unchecked constructor is enough, as readString has already refused invalid
            // UTF-8.
            return readString(text) ? made(json_stringn_nocheck(text.data, text.size)) : nullptr;
        }
        case 't':
            // The literals are jansson's static values, so nothing leaks when word() fails and
            // drops the one passed in.
            return word("true", json_true());
        case 'f':
            return word("false", json_false());
        case 'n':
            return word("null", json_null());
        default:
            return number();
        }
    }

    json_t* made(json_t* json) { return json ? json : fail("out of memory"); }

    // Matches byte by byte and stops at the first difference. It does not look beyond the word: in
    // "[truex]" the "x" is refused by the sequence reader, which wants a comma or bracket.
    json_t* word(const char* text, json_t* json) {
        for (const char* w = text; *w; ++w, ++_p) {
            if (_p == _end || *_p != *w) {
                return fail("invalid literal");
            }
        }
        return json;
    }

    json_t* object(int depth) {
        ++_p;
        // Owns the unfinished object, so a failure in any member frees the members read before it.
        JsonPtr object(made(json_object()), &json_decref);
        const bool read = object && readSequence('}', "',' or '}' expected", [&] { return member(object.get(), depth); });
        return read ? object.release() : nullptr;
    }

    bool member(json_t* object, int depth) {
        Text key{nullptr, 0};
        if (_p == _end || *_p != '"') {
            fail("a key expected");
            return false;
        }
        if (!readString(key)) {
            return false;
        }
        // A key decoded into _text must outlive the member's value, which may reuse it.
        std::string decodedKey;
        // Comparing pointers tells where the key lives: a key with escapes sits in _text, one
        // without points into the input and needs no copy.
        if (key.data == _text.data()) {
            decodedKey.assign(key.data, key.size);
            key.data = decodedKey.data();
        }
        skipSpace();
        if (_p == _end || *_p != ':') {
            fail("':' expected");
            return false;
        }
        ++_p;
        skipSpace();
        json_t* value = this->value(depth + 1);
        // This call takes over the reference to the value even when it fails, so the value must
        // not be released here. A repeated key replaces the earlier value.
        if (value && json_object_setn_new_nocheck(object, key.data, key.size, value) != 0) {
            fail("out of memory");
            return false;
        }
        return value != nullptr;
    }

    json_t* array(int depth) {
        ++_p;
        JsonPtr array(made(json_array()), &json_decref);
        const bool read = array && readSequence(']', "',' or ']' expected", [&] {
            json_t* element = value(depth + 1);
            // As with object members, the reference passes to the array whether or not the append
            // succeeds.
            if (element && json_array_append_new(array.get(), element) != 0) {
                fail("out of memory");
                return false;
            }
            return element != nullptr;
        });
        return read ? array.release() : nullptr;
    }

    // After an opening bracket: the items, each read by readItem, separated
    // by commas, up to and past the closing bracket.
    template <typename ReadItem>
    bool readSequence(char closing, const char* expected, ReadItem readItem) {
        skipSpace();
        // An empty container is accepted only here, before the first item. After a comma the loop
        // goes straight to readItem, so "[1,]" fails at the bracket.
        if (_p != _end && *_p == closing) {
            ++_p;
            return true;
        }
        for (;;) {
            if (!readItem()) {
                return false;
            }
            skipSpace();
            if (_p != _end && *_p == ',') {
                ++_p;
                skipSpace();
            } else if (_p != _end && *_p == closing) {
                ++_p;
                return true;
            } else {
                fail(expected);
                return false;
            }
        }
    }

    // From the opening quote past the closing one.
    bool readString(Text& out) {
        // The cursor must be on the opening quote at entry.
        const char* start = ++_p;
        bool escaped = false;
        while (_p != _end) {
            const unsigned char c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                if (escaped) {
                    // This text stays valid only until the next string with escapes is decoded.
                    out = Text{_text.data(), _text.size()};
                } else {
                    out = Text{start, static_cast<size_t>(_p - start)};
                }
                ++_p;
                return true;
            }
            if (c < 0x20) {
                fail("control character in a string");
                return false;
            }
            if (c == '\\') {
                if (!escaped) {
                    // The first escape copies the plain text before it, and from then on each
                    // piece is appended. For a\nb, _text becomes "a", then gains the newline, then
                    // "b".
                    _text.assign(start, _p);
                    escaped = true;
                }
                if (!readEscape()) {
                    return false;
                }
                // readEscape has already moved the cursor past the escape.
                continue;
            }
            const char* run = _p;
            if (c < 0x80) {
                ++_p;
            } else {
                const size_t length = utf8Length(reinterpret_cast<const unsigned char*>(_p),
                                                 reinterpret_cast<const unsigned char*>(_end));
                if (length == 0) {
                    fail("invalid UTF-8");
                    return false;
                }
                _p += length;
            }
            if (escaped) {
                _text.append(run, _p);
            }
        }
        fail("unterminated string");
        return false;
    }

    // At a backslash: appends what it stands for to _text.
    bool readEscape() {
        if (_end - _p < 2) {
            // Only the backslash is left; stepping over it reports the error at the end of the
            // input, like other unterminated strings.
            ++_p;
            fail("unterminated string");
            return false;
        }
        const char kind = _p[1];
        _p += 2;
        switch (kind) {
        case '"': _text += '"'; return true;
        case '\\': _text += '\\'; return true;
        case '/': _text += '/'; return true;
        case 'b': _text += '\b'; return true;
        case 'f': _text += '\f'; return true;
        case 'n': _text += '\n'; return true;
        case 'r': _text += '\r'; return true;
        case 't': _text += '\t'; return true;
        case 'u': break;
        default:
            // Goes back so that the error points at the backslash.
            _p -= 2;
            fail("invalid escape");
            return false;
        }
        uint32_t code = 0;
        if (!readHex4(code)) {
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') {
                fail("high surrogate without its low half");
                return false;
            }
            _p += 2;
            if (!readHex4(low)) {
                return false;
            }
            if (low < 0xDC00 || low > 0xDFFF) {
                fail("high surrogate without its low half");
                return false;
            }
            // Each half carries 10 bits. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            fail("low surrogate without its high half");
            return false;
        } else if (code == 0) {
            fail("\\u0000 in a string");
            return false;
        }
        appendUtf8(code, _text);
        return true;
    }

    bool readHex4(uint32_t& code) {
        constexpr ptrdiff_t kDigits = 4;
        if (_end - _p < kDigits) {
            fail("invalid \\u escape");
            return false;
        }
        // from_chars takes neither a sign nor a "0x" prefix for an unsigned value, but it stops
        // quietly at the first non-hex character. The check on ptr is what refuses "12G4", where
        // only two digits were read.
        const std::from_chars_result result = std::from_chars(_p, _p + kDigits, code, 16);
        if (result.ec != std::errc() || result.ptr != _p + kDigits) {
            fail("invalid \\u escape");
            return false;
        }
        _p += kDigits;
        return true;
    }

    // Checks the JSON grammar first and converts afterwards. It is also the default branch of
    // value(), so any byte that starts no value ends up here as "invalid value".
    json_t* number() {
        const char* start = _p;
        const bool negative = _p != _end && *_p == '-';
        if (negative) {
            ++_p;
        }
        if (_p == _end || !isDigit(*_p)) {
            return fail("invalid value");
        }
        // "0", "-0" and "0.5" pass, while "01" is refused.
        if (*_p == '0') {
            ++_p;
            if (_p != _end && isDigit(*_p)) {
                return fail("number with a leading zero");
            }
        } else {
            skipDigits();
        }
        bool real = false;
        if (_p != _end && *_p == '.') {
            ++_p;
            if (_p == _end || !isDigit(*_p)) {
                return fail("digit expected after '.'");
            }
            skipDigits();
            real = true;
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            ++_p;
            if (_p != _end && (*_p == '+' || *_p == '-')) {
                ++_p;
            }
            if (_p == _end || !isDigit(*_p)) {
                return fail("digit expected in the exponent");
            }
            skipDigits();
            real = true;
        }
        // A fraction or an exponent makes the number real, so "1e2" is 100.0 and not an integer.
        // integer() gets the digits without the minus; realNumber() gets the whole text.
        return real ? realNumber(start) : integer(start + (negative ? 1 : 0), negative);
    }

    void skipDigits() {
        while (_p != _end && isDigit(*_p)) {
            ++_p;
        }
    }

    json_t* integer(const char* digits, bool negative) {
        // The magnitude of the most negative value is one more than the largest.
        const uint64_t limit = uint64_t{INT64_MAX} + (negative ? 1 : 0);
        uint64_t magnitude = 0;
        for (const char* d = digits; d != _p; ++d) {
            const uint64_t digit = static_cast<uint64_t>(*d - '0');
            // Tests before multiplying, so magnitude cannot overflow. For 9223372036854775808 the
            // last step compares 922337203685477580 with (limit - 8) / 10: that is
            // 922337203685477579 for a positive number, which is refused, and 922337203685477580
            // for a negative one, which fits.
            if (magnitude > (limit - digit) / 10) {
                _p = digits;
                return fail("integer out of the 64-bit range");
            }
            magnitude = magnitude * 10 + digit;
        }
        // Negates while still unsigned, because the magnitude 2^63 has no positive signed
        // counterpart to negate.
        const json_int_t value =
            negative ? static_cast<json_int_t>(0 - magnitude) : static_cast<json_int_t>(magnitude);
        return made(json_integer(value));
    }

    json_t* realNumber(const char* start) {
        double value = 0;
        // Ignores the locale and needs no terminating zero, so it can work directly on the input.
        // Out of range covers both too large and too small and leaves value unset, hence the
        // second conversion.
        const std::from_chars_result result = std::from_chars(start, _p, value);
        if (result.ec == std::errc::result_out_of_range) {
            // Too small reads as strtod reads it (zero or the nearest subnormal); too large is refused.
            const std::string text(start, _p);
            value = strtodC(text.c_str());
            if (std::isinf(value)) {
                _p = start;
                return fail("real number out of range");
            }
        }
        return made(json_real(value));
    }

    const char* const _begin;
    const char* _p;
    const char* const _end;
    // Shared by all strings of the document, so its storage is reused from one escaped string to
    // the next.
    std::string _text;
    std::string _error;
    const char* _failedAt = nullptr;
};

} // namespace

// A reader keeps its cursor and first error for good, so each call makes a new one.
json_t* readJson(const char* data, size_t size, std::string& error) {
    Reader reader(data, size);
    return reader.document(error);
}

} // namespace pomelo
