// Any bytes the JSON library accepts must convert without harm: into a reply
// holding one entry per member of an object, or into no reply at all when
// the JSON nests past the cap.
#include "engine/base/AutoreleasePool.h"
#include "server/ReplyConversion.h"
#include "server/SlotsKelvoResponse.h"

#include <jansson.h>

#include <cstdint>
#include <cstdlib>

namespace {

int nesting(const json_t* json) {
    int deepest = 0;
    if (json_is_object(json)) {
        json_t* walked = const_cast<json_t*>(json);
        for (void* it = json_object_iter(walked); it; it = json_object_iter_next(walked, it)) {
            const int inner = nesting(json_object_iter_value(it));
            deepest = inner > deepest ? inner : deepest;
        }
        return deepest + 1;
    }
    if (json_is_array(json)) {
        for (size_t i = 0; i < json_array_size(json); ++i) {
            const int inner = nesting(json_array_get(json, i));
            deepest = inner > deepest ? inner : deepest;
        }
        return deepest + 1;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    json_error_t error;
    json_t* json = json_loadb(reinterpret_cast<const char*>(data), size, JSON_DECODE_ANY | JSON_ALLOW_NUL, &error);
    if (!json) {
        return 0;
    }
    engine::AutoreleasePool pool;
    const slots_kelvo::SlotsKelvoResponse* response = slots_kelvo::ReplyConversion::convert(json);
    const bool fits = nesting(json) <= slots_kelvo::ReplyConversion::kMaxNesting;
    if ((response != nullptr) != fits) {
        std::abort();
    }
    const size_t expected = json_is_object(json) ? json_object_size(json) : 0;
    if (response && response->result.size() != expected) {
        std::abort();
    }
    json_decref(json);
    return 0;
}
