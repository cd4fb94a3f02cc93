#pragma once

#include "core/Value.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// Reads a fixture reply as the game receives it: JSON integers become
// LONGLONG values and reals DOUBLE, as the server client converts them.
namespace fixture_json {

inline slots_kelvo::Value toValue(const rapidjson::Value& json) {
    using slots_kelvo::Value;
    if (json.IsObject()) {
        slots_kelvo::ValueMap map;
        for (auto it = json.MemberBegin(); it != json.MemberEnd(); ++it) {
            map[it->name.GetString()] = toValue(it->value);
        }
        return Value(std::move(map));
    }
    if (json.IsArray()) {
        slots_kelvo::ValueVector vector;
        for (const auto& element : json.GetArray()) {
            vector.push_back(toValue(element));
        }
        return Value(std::move(vector));
    }
    if (json.IsString()) {
        return Value(std::string(json.GetString(), json.GetStringLength()));
    }
    if (json.IsBool()) {
        return Value(json.GetBool());
    }
    if (json.IsInt64()) {
        return Value(static_cast<long long>(json.GetInt64()));
    }
    if (json.IsNumber()) {
        return Value(json.GetDouble());
    }
    return Value();
}

// The whole reply map of tests/fixtures/<name>; throws when the file is
// missing or not a JSON object, so a broken fixture fails the test loudly.
inline slots_kelvo::ValueMap load(const std::string& name) {
    std::ifstream file(std::string(KELVO_FIXTURES_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    if (!file || document.HasParseError() || !document.IsObject()) {
        throw std::runtime_error("fixture " + name + " is missing or not a JSON object");
    }
    return toValue(document).asValueMap();
}

} // namespace fixture_json
