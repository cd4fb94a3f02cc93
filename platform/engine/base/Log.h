#pragma once

namespace engine {

// Writes one line "[tag] message" to standard error; printf-style format.
void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace engine
