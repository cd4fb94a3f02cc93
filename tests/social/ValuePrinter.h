#pragma once

#include "engine/base/Value.h"

#include <ostream>

// Failed comparisons show values readably instead of as bytes.
namespace engine {
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.getDescription();
}
} // namespace engine
