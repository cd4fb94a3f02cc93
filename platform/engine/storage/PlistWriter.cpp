/*
 * Turns a map of values into property list text by walking it recursively and appending to one
 * string. Maps with text keys and with integer keys are both reduced to ordered entry lists that
 * point at the original values, which writeDict prints, calling write for each value. A number
 * that cannot be expressed stops the walk with false and leaves a message in the writer.
 * writePlist hands the text over only after the whole walk has succeeded.
 */
#include "engine/storage/PlistWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

const char* const kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

using Entries = std::vector<std::pair<std::string, const Value*>>;

// Appends to a string it does not own, which must outlive it. `depth` is the number of tabs before
// a line, and containers pass depth + 1 to what they hold.
class Writer {
public:
    explicit Writer(std::string& text) : _text(text) {}

    bool writeMap(const ValueMap& map, int depth);
    const std::string& error() const { return _error; }

private:
    bool write(const Value& value, int depth);
    void indent(int depth) { _text.append(static_cast<size_t>(depth), '\t'); }
    void element(const char* name, const std::string& content, int depth);
    bool writeDict(const Entries& entries, int depth);
    bool writeReal(double number, const char* format, int depth);

    std::string& _text;
    std::string _error;
};

// A leading whitespace character becomes a reference too, because XML readers
// drop text made only of whitespace.
std::string escaped(const std::string& raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // XML readers turn a raw carriage return into a line feed, so it is written as a reference
        // wherever it stands.
        case '\r': out += "&#13;"; break;
        case ' ': case '\t': case '\n': case '\v': case '\f':
            // Only the first character needs this: in " a b" the leading space becomes a reference
            // to code 32, and the second stays as it is.
            out += i == 0 ? "&#" + std::to_string(static_cast<int>(c)) + ";" : std::string(1, c);
            break;
        default: out += c;
        }
    }
    return out;
}

void Writer::element(const char* name, const std::string& content, int depth) {
    indent(depth);
    _text += std::string("<") + name + ">" + content + "</" + name + ">\n";
}

bool Writer::writeReal(double number, const char* format, int depth) {
    // readReal refuses such numbers as well, so writing one would make the whole file unreadable.
    if (!std::isfinite(number)) {
        _error = "a property list cannot hold the number " + std::to_string(number);
        return false;
    }
    // The longest result, from "%.17g", is about 24 characters, so it fits.
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), format, number);
    element("real", buffer, depth);
    return true;
}

// Entries come sorted, so the same content always gives the same file.
bool Writer::writeDict(const Entries& entries, int depth) {
    indent(depth);
    _text += "<dict>\n";
    for (const auto& entry : entries) {
        // Skipped before the key is written, because readDict refuses a key with no value after
        // it.
        if (entry.second->getType() == Value::Type::NONE) {
            continue;
        }
        element("key", escaped(entry.first), depth + 1);
        if (!write(*entry.second, depth + 1)) {
            return false;
        }
    }
    indent(depth);
    _text += "</dict>\n";
    return true;
}

bool Writer::writeMap(const ValueMap& map, int depth) {
    Entries entries;
    for (const auto& entry : map) {
        entries.emplace_back(entry.first, &entry.second);
    }
    // Pairs compare by key first, and keys in a map are unique, so the pointers never decide the
    // order.
    std::sort(entries.begin(), entries.end());
    return writeDict(entries, depth);
}

bool Writer::write(const Value& value, int depth) {
    switch (value.getType()) {
    case Value::Type::NONE:
        // Inside an array such an item leaves no trace and the later ones move up: 1, none, 2 is
        // written as 1, 2.
        return true;
    // Both kinds share one element, so a byte is read back as an INTEGER.
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
        element("integer", std::to_string(value.asInt()), depth);
        return true;
    case Value::Type::FLOAT:
        // Nine significant digits are enough to restore a float exactly, and 17 a double. Both are
        // read back as DOUBLE.
        return writeReal(value.asFloat(), "%.9g", depth);
    case Value::Type::DOUBLE:
        return writeReal(value.asDouble(), "%.17g", depth);
    case Value::Type::BOOLEAN:
        indent(depth);
        _text += value.asBool() ? "<true/>\n" : "<false/>\n";
        return true;
    case Value::Type::STRING:
        element("string", escaped(value.asString()), depth);
        return true;
    case Value::Type::VECTOR:
        indent(depth);
        _text += "<array>\n";
        for (const Value& item : value.asValueVector()) {
            if (!write(item, depth + 1)) {
                return false;
            }
        }
        indent(depth);
        _text += "</array>\n";
        return true;
    case Value::Type::MAP:
        return writeMap(value.asValueMap(), depth);
    // The keys become decimal text, so the result is read back as a MAP with string keys.
    case Value::Type::INT_KEY_MAP: {
        // Numeric order, not text order: 2 before 10.
        std::vector<std::pair<int, const Value*>> numbered;
        for (const auto& entry : value.asIntKeyMap()) {
            numbered.emplace_back(entry.first, &entry.second);
        }
        std::sort(numbered.begin(), numbered.end());
        Entries entries;
        for (const auto& entry : numbered) {
            entries.emplace_back(std::to_string(entry.first), entry.second);
        }
        return writeDict(entries, depth);
    }
    }
    return true;
}

} // namespace

bool writePlist(const ValueMap& root, std::string& text, std::string& error) {
    // Built apart from `text`, so the caller's string stays unchanged on failure. The writer holds
    // a reference to `out`, which is why the closing tag can simply be appended to it afterwards.
    std::string out = kHeader;
    Writer writer(out);
    if (!writer.writeMap(root, 0)) {
        error = writer.error();
        return false;
    }
    out += "</plist>\n";
    text = std::move(out);
    return true;
}

} // namespace engine
