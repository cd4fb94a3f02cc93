/*
 * Turns jansson trees into Value trees and puts them, or a code and message made on the device,
 * into replies. The conversion is a mutual recursion: convertValue handles one value and hands
 * objects to fillMap and arrays to fillVector, which call it back for their members with their own
 * depth. A container past the nesting cap sends false up through the levels above it, and the
 * public converters then log once and drop the partial result.
 */
#include "server/ReplyConversion.h"

#include "engine/base/Log.h"
#include "server/SlotsKelvoResponse.h"

#include <jansson.h>

#include <utility>

namespace slots_kelvo {

namespace {

const char* const kTag = "ReplyConversion";

bool fillMap(const json_t* object, int depth, ValueMap& map);
bool fillVector(const json_t* array, int depth, ValueVector& vector);

// `depth` is that of the container holding `json`. False when a container
// would go past the cap.
bool convertValue(const json_t* json, int depth, Value& out) {
    switch (json_typeof(json)) {
    case JSON_OBJECT: {
        ValueMap map;
        // A container is filled one level deeper than its holder. With the cap at 64, one held at
        // depth 63 is filled at 64, while a container inside that one is refused before any
        // recursion; plain values at depth 64 still convert.
        if (depth >= ReplyConversion::kMaxNesting || !fillMap(json, depth + 1, map)) {
            return false;
        }
        out = Value(std::move(map));
        return true;
    }
    case JSON_ARRAY: {
        ValueVector vector;
        if (depth >= ReplyConversion::kMaxNesting || !fillVector(json, depth + 1, vector)) {
            return false;
        }
        out = Value(std::move(vector));
        return true;
    }
    case JSON_STRING:
        out = Value(json_string_value(json));
        return true;
    case JSON_INTEGER:
        out = Value(static_cast<long long>(json_integer_value(json)));
        return true;
    case JSON_REAL:
        out = Value(json_real_value(json));
        return true;
    case JSON_TRUE:
        out = Value(true);
        return true;
    case JSON_FALSE:
        out = Value(false);
        return true;
    default:
        out = Value();
        return true;
    }
}

bool fillMap(const json_t* object, int depth, ValueMap& map) {
    // jansson's iterator functions take a non-const object but do not change it.
    json_t* walked = const_cast<json_t*>(object);
    for (void* it = json_object_iter(walked); it; it = json_object_iter_next(walked, it)) {
        Value value;
        if (!convertValue(json_object_iter_value(it), depth, value)) {
            return false;
        }
        // With its length, so keys that differ only after a zero character stay apart.
        map[std::string(json_object_iter_key(it), json_object_iter_key_len(it))] = std::move(value);
    }
    return true;
}

bool fillVector(const json_t* array, int depth, ValueVector& vector) {
    const size_t size = json_array_size(array);
    vector.reserve(vector.size() + size);
    for (size_t i = 0; i < size; ++i) {
        const json_t* element = json_array_get(array, i);
        if (!element) {
            continue;
        }
        Value value;
        if (!convertValue(element, depth, value)) {
            return false;
        }
        vector.push_back(std::move(value));
    }
    return true;
}

void logTooDeep() {
    engine::log(kTag, "reply refused: its JSON nests deeper than %d levels", ReplyConversion::kMaxNesting);
}

} // namespace

SlotsKelvoResponse* ReplyConversion::convert(const json_t* json) {
    if (!json) {
        return nullptr;
    }
    ValueMap result;
    // False means only that the nesting cap was passed: JSON that is not an object succeeds here
    // and yields a reply with an empty result.
    if (!convertToValueMap(json, result)) {
        return nullptr;
    }
    SlotsKelvoResponse* response = SlotsKelvoResponse::create();
    if (response) {
        response->result = std::move(result);
    }
    return response;
}

bool ReplyConversion::convertToValueMap(const json_t* json, ValueMap& map) {
    if (!json_is_object(json)) {
        return true;
    }
    // Filled apart from the caller's map, because a refusal can come after several members are
    // already converted.
    ValueMap converted;
    if (!fillMap(json, 1, converted)) {
        logTooDeep();
        return false;
    }
    for (auto& [key, value] : converted) {
        map[key] = std::move(value);
    }
    return true;
}

bool ReplyConversion::convertToValueVector(const json_t* json, ValueVector& vector) {
    if (!json_is_array(json)) {
        return true;
    }
    ValueVector converted;
    if (!fillVector(json, 1, converted)) {
        logTooDeep();
        return false;
    }
    // Appending [1, 2] to a vector holding [9] gives [9, 1, 2]. The elements can be moved because
    // converted is dropped right after.
    vector.insert(vector.end(), std::make_move_iterator(converted.begin()), std::make_move_iterator(converted.end()));
    return true;
}

SlotsKelvoResponse* ReplyConversion::errorResponse(int code, const std::string& message) {
    SlotsKelvoResponse* response = SlotsKelvoResponse::create();
    if (response) {
        // The int argument makes an INTEGER value, while a "code" converted from server JSON is a
        // LONGLONG, so the same key can arrive as either kind.
        response->result["code"] = Value(code);
        response->result["errMsg"] = Value(message);
    }
    return response;
}

SlotsKelvoResponse* ReplyConversion::successResponse() {
    SlotsKelvoResponse* response = SlotsKelvoResponse::create();
    if (response) {
        response->result["code"] = Value(200);
    }
    return response;
}

} // namespace slots_kelvo
