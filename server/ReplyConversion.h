#pragma once

#include "core/Value.h"

#include <string>

typedef struct json_t json_t;

namespace slots_kelvo {

class SlotsKelvoResponse;

// The game-server client's reply makers, which read no state of the client:
// server JSON (jansson) turned into Value trees, and the small replies made
// on the device. Engine thread only.
//
// JSON maps to Value kinds as: object MAP, array VECTOR, string STRING (up
// to its first zero character), integer LONGLONG, real DOUBLE, true/false
// BOOLEAN, null NONE. The converted tree is independent of the JSON.
class ReplyConversion {
public:
    // Containers nested deeper than this (the outermost one counts as 1) make
    // the conversion fail: no game reply nests nearly as deep, and the cap
    // bounds the recursion whatever the server sends.
    static constexpr int kMaxNesting = 64;

    // A new autoreleased reply whose result holds the members of the JSON
    // object `json` (nothing when it is not an object). Null for a null
    // pointer, and for JSON nested deeper than kMaxNesting (logged): no reply
    // is made for either.
    static SlotsKelvoResponse* convert(const json_t* json);

    // Stores every member of the JSON object `json` into `map`, replacing
    // entries under the same keys and keeping the others. A null pointer or
    // a value that is not an object leaves `map` as it was. Returns false,
    // leaving `map` as it was, when the JSON nests deeper than kMaxNesting.
    static bool convertToValueMap(const json_t* json, ValueMap& map);

    // Appends every element of the JSON array `json` to `vector`, after the
    // elements it holds. Null or not an array: nothing. Returns false,
    // appending nothing, when the JSON nests deeper than kMaxNesting.
    static bool convertToValueVector(const json_t* json, ValueVector& vector);

    // A new autoreleased reply {"code": code (INTEGER), "errMsg": message}.
    static SlotsKelvoResponse* errorResponse(int code, const std::string& message);
    // A new autoreleased reply {"code": 200 (INTEGER)}.
    static SlotsKelvoResponse* successResponse();

protected:
    // Only a base: the game-server client offers these as its own members.
    ReplyConversion() = default;
    ~ReplyConversion() = default;
};

} // namespace slots_kelvo
