/*
 * Writes a value tree as JSON by recursion: visit picks the form by type, containers call visit
 * again for their elements, and strings and map keys pass through quoted. Each call returns its
 * own piece of text, which the caller appends.
 */
#include "social/utils/ValueJsonStringVisitor.h"

#include "engine/base/NumberText.h"

#include <cmath>
#include <cstdio>

namespace vorn {
namespace utils {

namespace {

std::string number(double value, int decimals) {
    return std::isfinite(value) ? engine::formatFixed(value, decimals) : "null";
}

} // namespace

std::string ValueJsonStringVisitor::visit(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
    case Type::NONE:
        return "null";
    case Type::BYTE:
    case Type::INTEGER:
        return std::to_string(value.asInt());
    case Type::FLOAT:
        return number(value.asFloat(), 7);
    case Type::DOUBLE:
        return number(value.asDouble(), 16);
    case Type::BOOLEAN:
        return value.asBool() ? "true" : "false";
    case Type::STRING:
        return quoted(value.asString());
    case Type::VECTOR:
        return visit(value.asValueVector());
    case Type::MAP:
        return visitMap(value.asValueMap());
    case Type::INT_KEY_MAP:
        return visitMap(value.asIntKeyMap());
    }
    // Reached only if the type is none of the listed ones.
    return "null";
}

std::string ValueJsonStringVisitor::visit(const engine::ValueVector& vector) {
    std::string text = "[";
    for (const engine::Value& element : vector) {
        // Longer than the opening bracket means an element was written, as even an empty string
        // adds two quotes.
        if (text.size() > 1) {
            text += ',';
        }
        text += visit(element);
    }
    return text + "]";
}

std::string ValueJsonStringVisitor::quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Cast first because char may be signed: a UTF-8 byte such as 0xC3 would be negative
            // and pass for a control character.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace utils
} // namespace vorn
