/*
 * Checks how property lists travel between XML text and the engine's Value types, in both
 * directions. Writing goes from a ValueMap through writeValueMapToFile() into a temporary folder
 * and back through getValueMapFromFile(); reading is also fed from strings that the plist() helper
 * wraps, and from files made by another writer. Together the tests fix which differences a round
 * trip may bring, that a malformed list reads as nothing, and that a failed write leaves the
 * earlier file as it was.
 */
#include "engine/storage/FileUtils.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

// Puts the body in as it is, without escaping, so tests can pass markup that is wrong on purpose.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running; with an empty folder path,
        // path() would name files in the working directory.
        ASSERT_FALSE(_folder.path().empty());
        _files = FileUtils::getInstance();
        // Lets a test write through path(name) and read the same file back by its bare name.
        _files->setDefaultResourceRootPath(_folder.path());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    // Passes the length, so text with a zero byte in it arrives whole.
    ValueMap read(const std::string& text) const { return _files->getValueMapFromData(text.data(), text.size()); }
    std::string path(const std::string& name) const { return _folder.path() + name; }

    TempFolder _folder;
    FileUtils* _files = nullptr;
};

TEST_F(PlistTest, every_kind_reads_back_equal_after_writing) {
    ValueMap original;
    // A raw CR LF reads back as a single line break, so the CR survives only if the writer puts it
    // out in another form.
    original["escaped"] = "a <b> & \"c\" 'd' ]]> \r\n\tend";
    original["only spaces"] = "   ";
    // XML 1.0 has no place for these two control characters, even as references, yet both the key
    // and the value must come back.
    original["\v"] = "\f";
    original["leading space"] = " x";
    original["unicode"] = "h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x8e\xb0";
    original["empty"] = "";
    original["lowest"] = INT_MIN;
    original["highest"] = INT_MAX;
    original["tenth"] = 0.1;
    original["third"] = -1.0 / 3.0;
    // The smallest positive double; it and -1/3 come back equal only if enough digits are written.
    original["denormal"] = 5e-324;
    original["yes"] = true;
    original["no"] = false;
    original["list"] = ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{}), Value(2.5)};
    original["nested"].asValueMap()["inner"].asValueMap()["deep"] = ValueVector{Value(ValueMap{{"k", Value(-7)}})};
    original["<key & \"odd\">"] = 1;
    // Taken here because what is above comes back unchanged. The entries after it change on the
    // way: an unsigned char becomes an integer, number keys become text keys, and a null value
    // leaves no entry at all.
    ValueMap expected = original;

    original["byte"] = static_cast<unsigned char>(200);
    expected["byte"] = 200;
    original["by number"] = ValueMapIntKey{{2, Value("two")}, {10, Value("ten")}, {-1, Value("minus")}};
    expected["by number"] = ValueMap{{"2", Value("two")}, {"10", Value("ten")}, {"-1", Value("minus")}};
    original["nothing"] = Value();
    original["float"] = 0.1f;

    ASSERT_TRUE(_files->writeValueMapToFile(original, path("round.plist")));
    ValueMap back = _files->getValueMapFromFile("round.plist");

    // A float comes back as the double nearest its written digits.
    ASSERT_EQ(back["float"].getType(), Value::Type::DOUBLE);
    EXPECT_EQ(back["float"].asFloat(), 0.1f);
    back.erase("float");
    EXPECT_EQ(Value(back), Value(expected)) << Value(back).getDescription();
}

TEST_F(PlistTest, output_is_sorted_and_the_same_for_the_same_content) {
    ValueMap forward;
    ValueMap backward;
    // Spare room and reversed insertion can give the two maps different iteration orders, so
    // identical files show that the order comes from sorting.
    backward.reserve(512);
    for (char key = 'a'; key <= 'z'; ++key) {
        forward[std::string(1, key)] = key;
    }
    for (char key = 'z'; key >= 'a'; --key) {
        backward[std::string(1, key)] = key;
    }
    forward["numbers"] = ValueMapIntKey{{10, Value(1)}, {2, Value(2)}};
    backward["numbers"] = forward["numbers"];
    ASSERT_TRUE(_files->writeValueMapToFile(forward, path("forward.plist")));
    ASSERT_TRUE(_files->writeValueMapToFile(backward, path("backward.plist")));

    std::string text = _files->getStringFromFile("forward.plist");
    EXPECT_EQ(text, _files->getStringFromFile("backward.plist"));
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_LT(text.find("<key>a</key>"), text.find("<key>b</key>"));
    // Number keys are ordered by value; as text, "10" would come before "2".
    EXPECT_LT(text.find("<key>2</key>"), text.find("<key>10</key>"));
}

TEST_F(PlistTest, elements_read_as_the_engine_kinds) {
    ValueMap read = this->read(plist(
        "<dict>"
        "<key>small</key><integer> -12 </integer>"
        "<key>wide</key><integer>9007199254740993</integer>"
        "<key>huge</key><integer>-99999999999999999999999</integer>"
        "<key>real</key><real>1e3</real>"
        "<key>when</key><date>2024-01-02T03:04:05Z</date>"
        "<key>blob</key><data>AAEC</data>"
        "<key>blank</key><string/>"
        "<key>cdata</key><string><![CDATA[a<b]]></string>"
        "<key>twice</key><integer>1</integer><key>twice</key><integer>2</integer>"
        "<key>list</key><array><true/><false/></array>"
        "</dict>"));
    // Space around an integer is dropped. One that does not fit int becomes text and loses no
    // digit: 9007199254740993 is 2 to the power 53 plus 1, which a double cannot hold. Dates and
    // data stay as their text, and of two equal keys the last one wins.
    ValueMap expected = {
        {"small", Value(-12)},
        {"wide", Value("9007199254740993")},
        {"huge", Value("-99999999999999999999999")},
        {"real", Value(1000.0)},
        {"when", Value("2024-01-02T03:04:05Z")},
        {"blob", Value("AAEC")},
        {"blank", Value("")},
        {"cdata", Value("a<b")},
        {"twice", Value(2)},
        {"list", Value(ValueVector{Value(true), Value(false)})},
    };
    EXPECT_EQ(Value(read), Value(expected)) << Value(read).getDescription();
}

TEST_F(PlistTest, text_made_only_of_whitespace_is_kept_however_it_is_written) {
    struct Case {
        const char* name;
        std::string body;
        Value expected;
    };
    // Raw line breaks follow the XML rule, so CR LF and a lone CR both read as one line feed. The
    // quoted '>' in the id attribute must not be taken for the end of the tag, and text inside the
    // comment must not count as an element. Between elements, whitespace is only layout and yields
    // no value.
    const std::vector<Case> cases = {
        {"one space", "<string> </string>", Value(" ")},
        {"a line break", "<string>\n</string>", Value("\n")},
        {"tab, spaces, breaks", "<string>\t  \n\n</string>", Value("\t  \n\n")},
        {"a CR LF reads as one line break", "<string>\r\n</string>", Value("\n")},
        {"a lone CR reads as a line break", "<string> \r </string>", Value(" \n ")},
        {"padding around words", "<string>  a b  </string>", Value("  a b  ")},
        {"already references", "<string>&#32;&#10;</string>", Value(" \n")},
        {"in CDATA", "<string><![CDATA[ ]]></string>", Value(" ")},
        {"an element with attributes", "<string id='a>b'> </string>", Value(" ")},
        {"inside an array", "<array><string> </string><string>\n</string></array>",
         Value(ValueVector{Value(" "), Value("\n")})},
        {"indentation between elements is not text", "<array>\n\t<string>a</string>\n</array>",
         Value(ValueVector{Value("a")})},
        {"an indented empty dict", "<dict>\n</dict>", Value(ValueMap{})},
        {"a comment is left alone", "<array><!-- <string> </string> --><string> </string></array>",
         Value(ValueVector{Value(" ")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueMap map = read(plist("<dict><key>v</key>" + c.body + "</dict>"));
        EXPECT_EQ(map["v"], c.expected) << map["v"].getDescription();
    }
    // Keys follow the same rule as text: one space and one line break are two different keys.
    ValueMap keyed = read(plist("<dict><key> </key><integer>1</integer><key>\n</key><integer>2</integer></dict>"));
    EXPECT_EQ(Value(keyed), Value(ValueMap{{" ", Value(1)}, {"\n", Value(2)}}));
    // A document type with an internal subset holding '>' is copied whole.
    const std::string typed = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY gt2 \">\">]>"
                              "<plist><dict><key>v</key><string> </string></dict></plist>";
    EXPECT_EQ(read(typed)["v"], Value(" "));
}

// Made by tests/fixtures/plists/make_foreign_plists.py with Python's plistlib.
TEST_F(PlistTest, a_list_written_by_another_writer_reads_every_value) {
    const std::string fixtures = std::string(KELVO_FIXTURES_DIR) + "/plists/";
    const ValueMap read = _files->getValueMapFromFile(fixtures + "foreign_kinds.plist");
    // INT_MAX stays an integer and 2147483648, one more, becomes text. The long data is expected
    // as a single run without line breaks.
    const ValueMap expected = {
        {"space", Value(" ")},
        {"spaces", Value("   ")},
        {"newline", Value("\n")},
        {"tab and newline", Value("\t\n")},
        {"padded", Value("  a b  ")},
        {"empty", Value("")},
        {"markup", Value("<b> & </b>")},
        {"unicode", Value("h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x8e\xb0 \xe6\x97\xa5\xe6\x9c\xac")},
        {" ", Value("a key made of a space")},
        {"zero", Value(0)},
        {"negative", Value(-42)},
        {"int32 max", Value(INT_MAX)},
        {"int32 min", Value(INT_MIN)},
        // Wider than the engine's integer: kept whole as text.
        {"above int32", Value("2147483648")},
        {"int64 max", Value("9223372036854775807")},
        {"int64 min", Value("-9223372036854775808")},
        {"uint64 max", Value("18446744073709551615")},
        {"tenth", Value(0.1)},
        {"third", Value(-1.0 / 3.0)},
        {"large real", Value(1e300)},
        {"tiny real", Value(5e-324)},
        {"whole real", Value(2.0)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"when", Value("2024-01-02T03:04:05Z")},
        {"short data", Value("AAEC")},
        {"long data", Value("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEy"
                            "MzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiYw==")},
        {"empty data", Value("")},
        {"empty list", Value(ValueVector{})},
        {"empty dict", Value(ValueMap{})},
        {"list", Value(ValueVector{Value(" "), Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{}),
                                   Value(false)})},
        {"nested", Value(ValueMap{{"inner", Value(ValueMap{{"blank", Value("\n")},
                                                           {"deep", Value(ValueVector{Value(ValueMap{
                                                                        {"k", Value(-7)}})})}})}})},
    };
    ASSERT_EQ(read.size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto found = read.find(key);
        ASSERT_NE(found, read.end()) << '"' << key << '"';
        // The kind is checked on its own, so 2.0 has to arrive as a double and
        // 18446744073709551615 as text.
        EXPECT_EQ(found->second.getType(), value.getType()) << '"' << key << '"';
        EXPECT_EQ(found->second, value) << '"' << key << "\" read as " << found->second.getDescription();
    }

    const ValueVector list = _files->getValueVectorFromFile(fixtures + "foreign_root_list.plist");
    EXPECT_EQ(list, (ValueVector{Value(" "), Value("\n\n"), Value(ValueMap{{"x", Value(" ")}}),
                                 Value(ValueVector{Value(" \t ")}), Value(3)}));
}

TEST_F(PlistTest, malformed_lists_read_as_the_empty_map) {
    const std::string whole = plist("<dict><key>a</key><integer>1</integer></dict>");
    std::string deep;
    // Nests 300 arrays, well-formed but deeper than the reader accepts.
    for (int i = 0; i < 300; ++i) {
        deep = "<array>" + deep + "</array>";
    }
    struct Case {
        const char* name;
        std::string text;
    };
    // One fault anywhere gives the empty map, not the part read so far. Dropping 20 characters
    // cuts off the closing plist and dict tags and the last 4 characters of the integer's closing
    // tag. The binary case states its length of 5 because it starts with a zero byte, and 1e999 is
    // too large for a double.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not XML", "just some words"},
        {"binary", std::string("\0\xff\xfe<\x01", 5)},
        {"truncated", whole.substr(0, whole.size() - 20)},
        {"root not plist", "<dict><key>a</key><integer>1</integer></dict>"},
        {"root array", plist("<array><integer>1</integer></array>")},
        {"plist without value", plist("")},
        {"two roots", plist("<dict/><dict/>")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>a</string></dict>")},
        {"unknown element", plist("<dict><key>a</key><number>1</number></dict>")},
        {"unknown nested", plist("<dict><key>a</key><array><nil/></array></dict>")},
        {"element inside text", plist("<dict><key>a</key><string><b/></string></dict>")},
        {"element inside key", plist("<dict><key><b/></key><true/></dict>")},
        {"integer with letters", plist("<dict><key>a</key><integer>12abc</integer></dict>")},
        {"integer sign only", plist("<dict><key>a</key><integer>-</integer></dict>")},
        {"empty integer", plist("<dict><key>a</key><integer/></dict>")},
        {"real not a number", plist("<dict><key>a</key><real>1.5x</real></dict>")},
        {"infinite real", plist("<dict><key>a</key><real>1e999</real></dict>")},
        {"too deep", plist("<dict><key>a</key>" + deep + "</dict>")},
        {"blank integer", plist("<dict><key>a</key><integer> </integer></dict>")},
        {"unclosed comment", plist("<dict><key>a</key><string> </string><!-- </dict>")},
        {"unclosed tag", plist("<dict><key>a</key><string ")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_TRUE(read(each.text).empty());
    }
    EXPECT_TRUE(_files->getValueMapFromFile("missing.plist").empty());
    // No data at all is handled like a missing file: the result is an empty map.
    EXPECT_TRUE(_files->getValueMapFromData(nullptr, 0).empty());
}

TEST_F(PlistTest, a_root_array_reads_as_a_vector) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(path("list.plist")) << plist("<array><integer>1</integer><string>b</string></array>");
    std::ofstream(path("dict.plist")) << plist("<dict/>");
    EXPECT_EQ(_files->getValueVectorFromFile("list.plist"), (ValueVector{Value(1), Value("b")}));
    // The root must match the reader: a dict asked for as a vector gives the empty vector, just as
    // a root array gives the empty map.
    EXPECT_TRUE(_files->getValueVectorFromFile("dict.plist").empty());
}

TEST_F(PlistTest, a_number_the_format_cannot_hold_fails_and_keeps_the_old_file) {
    ValueMap good = {{"a", Value(1)}};
    ASSERT_TRUE(_files->writeValueMapToFile(good, path("save.plist")));
    const double bad[] = {NAN, INFINITY, -INFINITY};
    for (double number : bad) {
        // The bad number sits inside an array next to a valid entry, so the refusal has to come
        // from below the top level and void the whole write.
        ValueMap map = {{"a", Value(1)}, {"list", Value(ValueVector{Value(number)})}};
        EXPECT_FALSE(_files->writeValueMapToFile(map, path("save.plist")));
        EXPECT_EQ(Value(_files->getValueMapFromFile("save.plist")), Value(good));
    }
    // The only file left is the first one, so the failed writes leave no partial or temporary file
    // behind.
    EXPECT_EQ(_files->listFiles(_folder.path()), std::vector<std::string>{"save.plist"});
}

} // namespace
