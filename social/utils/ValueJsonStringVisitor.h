#pragma once

#include "engine/base/Value.h"

#include <string>

namespace vorn {
namespace utils {

// Writes engine values as compact JSON: integers in decimal, floats with 7
// and doubles with 16 digits after the point, strings escaped as RFC 8259
// requires (other bytes copied), maps in their own iteration order with
// integer keys quoted. A number JSON cannot hold (infinite, NaN) is null.
class ValueJsonStringVisitor {
public:
    static std::string visit(const engine::Value& value);
    static std::string visit(const engine::ValueVector& vector);
    // For ValueMap and ValueMapIntKey.
    template <class Map>
    static std::string visitMap(const Map& map) {
        std::string text = "{";
        for (const auto& entry : map) {
            if (text.size() > 1) {
                text += ',';
            }
            text += quoted(keyText(entry.first));
            text += ':';
            text += visit(entry.second);
        }
        return text + "}";
    }

private:
    static std::string quoted(const std::string& text);
    static std::string keyText(const std::string& key) { return key; }
    static std::string keyText(int key) { return std::to_string(key); }
};

} // namespace utils
} // namespace vorn
