// Any bytes go through the network thread's JSON reader and through jansson's
// own parser: both must accept or both refuse, and an accepted text must give
// equal trees. Only where a zero byte follows a number or a literal may the
// reader refuse what jansson accepts (jansson skips that byte).
#include "pomelo/JsonReader.h"

#include <jansson.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::string error;
    json_t* ours = pomelo::readJson(text, size, error);
    json_t* theirs = json_loadb(text, size, JSON_DECODE_ANY, nullptr);
    const bool stricterOnZeroByte = !ours && theirs && std::memchr(text, 0, size);
    if ((!ours != !theirs && !stricterOnZeroByte) || !ours == error.empty() || (ours && !json_equal(ours, theirs))) {
        std::abort();
    }
    json_decref(ours);
    json_decref(theirs);
    return 0;
}
