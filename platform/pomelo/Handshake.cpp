/*
 * Builds the client's handshake body and reads the server's answer to it. The answer passes
 * through parse, code check, heartbeat check and dictionary check in that order, and the first
 * failure sets the error and ends the work. Both directions hold their JSON tree in an owning
 * pointer, so early returns release it.
 */
#include "pomelo/Handshake.h"

#include "pomelo/JsonBody.h"

#include <memory>

namespace pomelo {

namespace {

constexpr const char* kClientType = "kelvo-c";
constexpr const char* kClientVersion = "1.0.0";

using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

} // namespace

std::string handshakeRequestBody() {
    // Gives {"sys":{"type":...,"version":...},"user":{}}; the last key pairs with the empty object
    // in the format.
    JsonPtr body(json_pack("{s:{s:s,s:s},s:{}}", "sys", "type", kClientType, "version", kClientVersion, "user"),
                 &json_decref);
    return dumpJsonBody(body.get());
}

bool parseHandshakeAnswer(const char* data, size_t size, HandshakeAnswer& out, std::string& error) {
    JsonPtr answer(parseJsonBody(data, size, error), &json_decref);
    if (!answer) {
        error = "handshake answer " + error;
        return false;
    }
    const json_t* code = json_object_get(answer.get(), "code");
    if (!json_is_integer(code) || json_integer_value(code) != kHandshakeOk) {
        error = "handshake refused by the server (code " +
                (json_is_integer(code) ? std::to_string(json_integer_value(code)) : std::string("missing")) + ")";
        return false;
    }
    // jansson returns NULL when looking inside NULL, so an answer without "sys" keeps the
    // heartbeat at 0.
    const json_t* sys = json_object_get(answer.get(), "sys");
    const json_t* heartbeat = json_object_get(sys, "heartbeat");
    HandshakeAnswer result;
    if (heartbeat) {
        if (!json_is_number(heartbeat) || json_number_value(heartbeat) < 0) {
            error = "handshake answer has a heartbeat that is not a number of seconds of 0 or more";
            return false;
        }
        result.heartbeatSeconds = json_number_value(heartbeat);
    }
    if (!RouteDictionary::fromJson(json_object_get(sys, "dict"), result.dict, error)) {
        return false;
    }
    // Assigned only after every check, so a refused answer leaves the caller's value untouched.
    out = std::move(result);
    return true;
}

} // namespace pomelo
