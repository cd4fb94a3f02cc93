/*
 * Parses the bytes with tinyxml2 and walks the element tree, turning each element into a Value.
 * readPlist checks the outer frame, readValue picks the conversion by element name, and readDict
 * and readArray call readValue again for what they hold. The first failure fills the error text
 * and ends the walk with false. The result is moved into the caller's value only at the very end,
 * so a partial tree is never handed out.
 */
#include "engine/storage/PlistReader.h"

#include "engine/storage/WhitespaceText.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {

using tinyxml2::XMLElement;

bool isName(const XMLElement* element, const char* name) {
    return std::strcmp(element->Name(), name) == 0;
}

std::string tag(const XMLElement* element) {
    return std::string("<") + element->Name() + ">";
}

// The text of an element that may hold no element of its own.
bool readText(const XMLElement* element, std::string& text, std::string& error) {
    if (element->FirstChildElement()) {
        error = tag(element) + " holds " + tag(element->FirstChildElement());
        return false;
    }
    const char* content = element->GetText();
    // GetText returns null for an element without text, which counts as empty text and not as an
    // error.
    text = content ? content : "";
    return true;
}

const char* const kSpace = " \t\n\r";

// Text made only of whitespace gives the empty string; without the early return, substr would be
// called with npos and throw.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Base64 ignores whitespace, and writers wrap and indent it.
std::string withoutSpace(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            kept += c;
        }
    }
    return kept;
}

// The whole text is checked before the conversion, because strtoll would accept just a leading
// part. "-5" passes with digits starting at index 1, while "12x", "-" and empty text are refused.
bool readInteger(const std::string& content, Value& value, std::string& error) {
    std::string text = trimmed(content);
    size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos) {
        error = "<integer> holds \"" + content + "\"";
        return false;
    }
    // strtoll signals overflow through errno and never clears it, so an old value would make a
    // good number look too large. 3000000000 exceeds the int maximum of 2147483647 and is kept as
    // text, as is a number too long even for strtoll.
    errno = 0;
    long long number = std::strtoll(text.c_str(), nullptr, 10);
    bool fits = errno == 0 && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    // The engine value has no 64-bit kind; the text keeps the number whole.
    value = fits ? Value(static_cast<int>(number)) : Value(text);
    return true;
}

bool readReal(const std::string& content, Value& value, std::string& error) {
    std::string text = trimmed(content);
    char* end = nullptr;
    double number = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so `end` must be at the terminator:
    // "1.5x" stops at the x and is refused. The empty test comes first because `end` is still null
    // then. isfinite refuses "inf", "nan" and overflowing input such as "1e999".
    if (text.empty() || *end != '\0' || !std::isfinite(number)) {
        error = "<real> holds \"" + content + "\"";
        return false;
    }
    value = Value(number);
    return true;
}

// Declared ahead because the container readers and readValue call one another.
bool readValue(const XMLElement* element, Value& value, std::string& error);

bool readDict(const XMLElement* element, Value& value, std::string& error) {
    ValueMap map;
    for (const XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string key;
        if (!isName(child, "key")) {
            error = "<dict> holds " + tag(child) + " where a <key> belongs";
            return false;
        }
        if (!readText(child, key, error)) {
            return false;
        }
        // Steps from the key to its value; the loop header then moves on to the next key, so each
        // round uses up two elements.
        child = child->NextSiblingElement();
        if (!child) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        // The value is read straight into the map entry, so when a key occurs twice the later
        // value replaces the earlier one.
        if (!readValue(child, map[key], error)) {
            return false;
        }
    }
    value = Value(std::move(map));
    return true;
}

bool readArray(const XMLElement* element, Value& value, std::string& error) {
    ValueVector vector;
    for (const XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        vector.emplace_back();
        if (!readValue(child, vector.back(), error)) {
            return false;
        }
    }
    value = Value(std::move(vector));
    return true;
}

// Recursion is bounded: tinyxml2 refuses documents nested deeper than 100 elements.
bool readValue(const XMLElement* element, Value& value, std::string& error) {
    if (isName(element, "dict")) {
        return readDict(element, value, error);
    }
    if (isName(element, "array")) {
        return readArray(element, value, error);
    }
    // Only the name decides here; content inside the element is ignored.
    if (isName(element, "true") || isName(element, "false")) {
        value = Value(isName(element, "true"));
        return true;
    }
    const bool isText = isName(element, "string") || isName(element, "date") || isName(element, "data");
    // Unknown names are refused before their text is read, so the error names the element itself
    // and not something it holds.
    if (!isText && !isName(element, "integer") && !isName(element, "real")) {
        error = "unknown element " + tag(element);
        return false;
    }
    std::string text;
    if (!readText(element, text, error)) {
        return false;
    }
    if (isName(element, "string")) {
        value = Value(std::move(text));
        return true;
    }
    // Strings have already returned, so only dates and data get here.
    if (isText) {
        value = Value(isName(element, "data") ? withoutSpace(text) : trimmed(text));
        return true;
    }
    return isName(element, "integer") ? readInteger(text, value, error) : readReal(text, value, error);
}

} // namespace

bool readPlist(const char* data, size_t size, Value& root, std::string& error) {
    if (!data || size == 0) {
        error = "no content";
        return false;
    }
    tinyxml2::XMLDocument document;
    // tinyxml2 drops text made only of whitespace, which other writers put in strings and keys.
    const std::string kept = protectWhitespaceOnlyText(data, size);
    if (document.Parse(kept.data(), kept.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not XML: ") + document.ErrorStr();
        return false;
    }
    const XMLElement* plist = document.RootElement();
    if (!plist || !isName(plist, "plist")) {
        error = "the root element is not <plist>";
        return false;
    }
    const XMLElement* top = plist->FirstChildElement();
    // An empty list and one with two or more top elements are both refused.
    if (!top || top->NextSiblingElement()) {
        error = "<plist> must hold exactly one value";
        return false;
    }
    Value value;
    if (!readValue(top, value, error)) {
        return false;
    }
    root = std::move(value);
    return true;
}

} // namespace engine
