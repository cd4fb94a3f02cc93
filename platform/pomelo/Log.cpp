/*
 * Formats a message into a 512-byte buffer, cutting what does not fit, and prints it with one
 * call.
 */
#include "pomelo/Log.h"

#include <cstdarg>
#include <cstdio>

namespace pomelo {

void log(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "[pomelo] %s\n", line);
}

} // namespace pomelo
