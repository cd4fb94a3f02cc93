/*
 * Joins RapidJSON to the engine's values: parsing and json2Value both drive a fresh
 * JsonValueConverter with events and move its root out, while the toJsonString forms hand over to
 * ValueJsonStringVisitor. The map form of parse builds on the value form and uses its ok flag to
 * tell a failure from a valid result.
 */
#include "social/utils/JsonUtils.h"

#include "social/utils/JsonValueConverter.h"
#include "social/utils/ValueJsonStringVisitor.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace vorn {
namespace utils {

engine::Value JsonUtils::parse(const std::string& text, bool* ok) {
    // Read straight into the converter, iteratively: a hostile reply nested
    // thousands deep must not exhaust the stack.
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(text.data(), text.size());
    JsonValueConverter converter;
    // A converter method that returns false stops the reader with an error, so a refused depth or
    // a scalar top level ends up like bad text.
    const bool parsed = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, converter).IsError();
    if (ok) {
        *ok = parsed;
    }
    // On failure the half-built tree stays in the converter and is destroyed with it.
    return parsed ? std::move(converter.getValue()) : engine::Value();
}

bool JsonUtils::parse(const std::string& text, engine::ValueMap& map) {
    bool ok = false;
    engine::Value value = parse(text, &ok);
    if (ok && value.getType() == engine::Value::Type::MAP) {
        map = std::move(value.asValueMap());
    }
    return ok;
}

engine::Value JsonUtils::json2Value(const rapidjson::Value& json) {
    if (!json.IsObject() && !json.IsArray()) {
        return engine::Value();
    }
    JsonValueConverter converter;
    return json.Accept(converter) ? std::move(converter.getValue()) : engine::Value();
}

std::string JsonUtils::toJsonString(const engine::ValueMap& map) {
    return ValueJsonStringVisitor::visitMap(map);
}

std::string JsonUtils::toJsonString(const engine::Value& value) {
    return ValueJsonStringVisitor::visit(value);
}

std::string JsonUtils::toJsonString(const engine::ValueVector& vector) {
    return ValueJsonStringVisitor::visit(vector);
}

} // namespace utils
} // namespace vorn
