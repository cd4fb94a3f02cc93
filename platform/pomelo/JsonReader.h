#pragma once

#include <jansson.h>

#include <cstddef>
#include <string>

namespace pomelo {

// Reads JSON text into jansson values in one pass over the bytes. It accepts
// what json_loadb accepts with JSON_DECODE_ANY (strict UTF-8, no \u0000,
// 64-bit integers, at most JSON_PARSER_MAX_DEPTH nested values, the last of
// two equal keys wins) and builds the same tree, only several times faster:
// replies are read on the network thread, between a reply's arrival and the
// caller's wake-up. It refuses what json_loadb refuses, and also a zero byte
// straight after a number or a literal, which json_loadb skips. The caller
// owns the result. nullptr, with error set, when the bytes are not JSON.
json_t* readJson(const char* data, size_t size, std::string& error);

} // namespace pomelo
