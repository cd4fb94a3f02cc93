#include "pomelo/JsonBody.h"

#include <cstdlib>

namespace pomelo {

json_t* parseJsonBody(const char* data, size_t size, std::string& error) {
    json_error_t jsonError;
    json_t* body = json_loadb(data, size, JSON_DECODE_ANY, &jsonError);
    if (!body) {
        error = std::string("body is not JSON: ") + jsonError.text;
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
    if (json && json->refcount != static_cast<size_t>(-1) &&
        __atomic_sub_fetch(&json->refcount, 1, __ATOMIC_ACQ_REL) == 0) {
        json_delete(json);
    }
}

} // namespace pomelo
