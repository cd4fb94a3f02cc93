/*
 * Holds the JSON reader to jansson's behaviour by giving both the same bytes and comparing the
 * outcome. The comparison yields an empty string on agreement and a description otherwise, so a
 * failing test prints what went wrong. It runs over a table of edge cases and over the reply
 * fixtures on disk. Zero bytes after a scalar and the position in an error text are checked
 * against fixed expectations instead.
 */
#include "pomelo/JsonReader.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

// What jansson itself makes of the text, the reference the reader must match.
JsonPtr jansson(const std::string& text) {
    // The length is passed along, so zero bytes inside the text reach jansson; JSON_DECODE_ANY
    // lets it take scalars at the top level.
    return JsonPtr(json_loadb(text.data(), text.size(), JSON_DECODE_ANY, nullptr), &json_decref);
}

// Empty when the reader and jansson agree on the text; else what differs.
std::string disagreement(const std::string& text) {
    std::string error;
    JsonPtr ours(pomelo::readJson(text.data(), text.size(), error), &json_decref);
    JsonPtr theirs = jansson(text);
    if (ours && !error.empty()) {
        return "an error text with a value";
    }
    if (!ours && error.empty()) {
        return "no error text for a refusal";
    }
    // The negations turn both pointers into booleans, so this is true when exactly one side
    // accepted.
    if (!ours != !theirs) {
        return ours ? "accepted what jansson refuses" : "refused what jansson accepts: " + error;
    }
    // Both are non-null here, since line-up of the verdicts was settled above. json_equal also
    // compares types, so an integer 1 and a real 1.0 count as different.
    if (ours && !json_equal(ours.get(), theirs.get())) {
        return "a different tree";
    }
    return {};
}

// nested(2, "1") gives "[[1]]", three values deep. That is why a scalar fits inside
// JSON_PARSER_MAX_DEPTH - 1 arrays but is one too many inside JSON_PARSER_MAX_DEPTH.
std::string nested(int depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(JsonReader, accepts_refuses_and_builds_what_jansson_does) {
    // No verdicts are listed: jansson decides each one, so a new text can be added alone. Texts
    // with a zero byte need an explicit length, or std::string would stop at it.
    const std::vector<std::string> texts = {
        // values and nesting
        "{\"code\":200,\"user\":{\"coins\":1250000,\"name\":\"x\"},\"levels\":[1,2.5,true,false,null]}", "[]", "{}",
        " \r\n\t[ 1 , { } , [ ] ]\n", "\"text\"", "0", "-0", "-0.0", "{\"a\":1,\"a\":2}", "{\"\":1}",
        // numbers
        "01", "-01", "-", "1.", ".5", "1e", "1e+", "1.e5", "0x1", "+1", "1E+2", "2.5E-3", "1.5e3",
        "100000000000000000000.5", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
        "-9223372036854775809", "99999999999999999999", "1e-400", "-1e-400", "4.9e-324", "1e-320", "1e400",
        "-1e400", "1.7976931348623157e308", "1.8e308",
        // strings and escapes
        "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\u00e9\\u20AC\"", "\"\\ud83d\\ude00\"", "\"\\uDBFF\\uDFFF\"",
        "\"\\u0000\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\\ud800\\ud800\"", "\"\\ud800\\",
        "\"\\x\"", "\"\\U0041\"", "\"\\u00G0\"", "\"\\u12", "\"\\", "\"abc", "\"a\tb\"", "\"\x7f\"",
        // UTF-8: well formed, overlong, surrogate, past U+10FFFF, cut short, stray bytes
        "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"", "\"\xf4\x8f\xbf\xbf\"", "\"\x80\"", "\"\xc0\x80\"",
        "\"\xe0\x80\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xf5\x80\x80\x80\"", "\"\xe2\x82\"",
        "\"\xff\"", "[\x80]", "\xef\xbb\xbf{}",
        // literals and structure
        "true", "tru", "truex", "true1", "[true1]", "nul", "{\"k\":tru}", "", "  ", "[", "[1,]", "[1 2]", "{,}",
        "{\"a\"", "{\"a\" 1}", "{\"a\":}", "{\"a\":1,}", "{\"a\":1 \"b\":2}", "{1:2}", "1 2", "{} {}", " \f{}",
        "\v{}", std::string("{}\0", 3), std::string("\"a\0b\"", 5),
        // depth: at most JSON_PARSER_MAX_DEPTH values, a scalar counting as one
        nested(JSON_PARSER_MAX_DEPTH, ""), nested(JSON_PARSER_MAX_DEPTH - 1, "1"), nested(JSON_PARSER_MAX_DEPTH, "1"),
        nested(JSON_PARSER_MAX_DEPTH + 1, ""),
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(disagreement(text), "") << text.substr(0, 80);
    }
}

TEST(JsonReader, a_zero_byte_after_a_number_or_literal_is_refused) {
    for (const std::string& text : {std::string("1\0", 2), std::string("[true\0]", 7),
                                    std::string("{\"a\":-2.5\0}", 11)}) {
        std::string error;
        EXPECT_EQ(pomelo::readJson(text.data(), text.size(), error), nullptr) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(JsonReader, every_reply_fixture_reads_as_jansson_reads_it) {
    const std::string folder = std::string(KELVO_FIXTURES_DIR) + "/";
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr) << folder;
    int files = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The size test comes first because size() - 5 would wrap round for shorter names; it also
        // passes over a file called just ".json".
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) {
            const std::string text = readFile(folder + name);
            // Without this, a broken fixture refused by both parsers would count as agreement.
            ASSERT_TRUE(jansson(text)) << name;
            EXPECT_EQ(disagreement(text), "") << name;
            ++files;
        }
    }
    closedir(dir);
    // Keeps the test from passing on an empty or wrong folder, where the loop would compare
    // nothing.
    EXPECT_GT(files, 10);
}

TEST(JsonReader, a_refusal_says_where) {
    std::string error;
    EXPECT_EQ(pomelo::readJson("{\"a\":[1,x]}", 11, error), nullptr);
    // Offsets count from 0: the bracket is byte 5, the 1 is byte 6, the comma byte 7 and the stray
    // x byte 8.
    EXPECT_NE(error.find("at byte 8"), std::string::npos) << error;
}
