#pragma once

#include <jansson.h>

#include <cstddef>
#include <string>

// Reply and push trees are handed from the network thread to others by
// reference, which needs jansson's atomic reference counts.
#if !(JSON_HAVE_ATOMIC_BUILTINS || JSON_HAVE_SYNC_BUILTINS)
#error "this jansson changes reference counts without atomics: its values cannot be shared between threads"
#endif

namespace pomelo {

// Parses a message body; any JSON value is accepted. The caller owns the
// result. nullptr, with error set, when the bytes are not JSON.
json_t* parseJsonBody(const char* data, size_t size, std::string& error);

// Compact JSON text of a body; NULL becomes an empty object, as the server
// expects an object.
std::string dumpJsonBody(const json_t* body);

// Drops one reference taken on the network thread. The count is changed with
// acquire-release order, so when this drops the last reference the free sees
// everything another thread did to the value before its own release.
void releaseSharedJson(json_t* json);

} // namespace pomelo
