/*
 * Sets libcurl up on the first call and repeats that call's result afterwards, even a failure.
 */
#include "engine/network/TransferLibrary.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

bool readyTransferLibrary() {
    static std::once_flag once;
    static CURLcode code = CURLE_OK;
    std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return code == CURLE_OK;
}

} // namespace engine
