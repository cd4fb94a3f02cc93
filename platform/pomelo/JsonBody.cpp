/*
 * Wraps the JSON reader and jansson's dump for message bodies, and drops references to trees that
 * several threads share.
 */
#include "pomelo/JsonBody.h"

#include "pomelo/JsonReader.h"

#include <cstdlib>

namespace pomelo {

json_t* parseJsonBody(const char* data, size_t size, std::string& error) {
    std::string why;
    json_t* body = readJson(data, size, why);
    if (!body) {
        error = "body is not JSON: " + why;
    }
    return body;
}

std::string dumpJsonBody(const json_t* body) {
    if (!body) {
        return "{}";
    }
    char* text = json_dumps(body, JSON_COMPACT | JSON_ENCODE_ANY);
    if (!text) {
        return "{}";
    }
    std::string result(text);
    std::free(text);
    return result;
}

void releaseSharedJson(json_t* json) {
    // jansson marks its static true, false and null with a count of -1; they are not counted and
    // must not be freed.
    if (json && json->refcount != static_cast<size_t>(-1) &&
        __atomic_sub_fetch(&json->refcount, 1, __ATOMIC_ACQ_REL) == 0) {
        json_delete(json);
    }
}

} // namespace pomelo
