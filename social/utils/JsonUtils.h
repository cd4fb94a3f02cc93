#pragma once

#include "engine/base/Value.h"

#include <rapidjson/fwd.h>

#include <string>

namespace vorn {
namespace utils {

// JSON text and the engine's variant value, both ways (see
// JsonValueConverter for how JSON maps onto values).
class JsonUtils {
public:
    // The value of a document whose top level is an object or an array. On
    // any error (bad text, a scalar top level, text after the value, nesting
    // beyond JsonValueConverter::kMaxDepth) the null value, and `ok`, when
    // given, receives false.
    static engine::Value parse(const std::string& text, bool* ok = nullptr);
    // True when the text parses; `map` is replaced only when the document
    // is an object.
    static bool parse(const std::string& text, engine::ValueMap& map);
    // The value of an already parsed object or array; the null value for
    // anything else.
    static engine::Value json2Value(const rapidjson::Value& json);

    // Compact JSON text (see ValueJsonStringVisitor).
    static std::string toJsonString(const engine::ValueMap& map);
    static std::string toJsonString(const engine::Value& value);
    static std::string toJsonString(const engine::ValueVector& vector);
};

} // namespace utils
} // namespace vorn
