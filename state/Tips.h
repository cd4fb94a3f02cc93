#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace slots_kelvo {

// The loading tips of one key ("common" or a machine's tag).
class Tips : public engine::Ref {
public:
    // One text chosen at random; the empty text when there is none. A
    // single text is returned without drawing a random number.
    std::string getTip() const;
    // The index that a signed draw selects among `count` texts: |draw| taken
    // as unsigned (the smallest int gives 2^31), modulo `count`.
    static size_t indexForDraw(int32_t draw, size_t count);

    // In file order.
    std::vector<std::string> texts;
};

} // namespace slots_kelvo
