#pragma once

namespace pomelo {

// Writes one line "[pomelo] message" to standard error; printf-style format.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace pomelo
