#pragma once

#include <curl/curl.h>

namespace engine {

class WorkerToken;

// Runs the easy handle `easy` to its end, as curl_easy_perform does, except
// that a cancel of `token` ends it at once, whatever it waits for (a
// connect, a silent server), with CURLE_ABORTED_BY_CALLBACK. A token
// cancelled before the call starts nothing. With no token, curl_easy_perform.
CURLcode performCancellable(CURL* easy, WorkerToken* token);

} // namespace engine
