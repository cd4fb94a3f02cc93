#pragma once

namespace engine {

// How the drawing backend mixes a picture into what is already drawn, as
// the usual blend factor numbers: 0 zero, 1 one, 0x302 source alpha,
// 0x303 one minus source alpha, and so on.
struct BlendFunc {
    static constexpr int ONE = 1;
    static constexpr int SOURCE_ALPHA = 0x302;
    static constexpr int ONE_MINUS_SOURCE_ALPHA = 0x303;

    int src = ONE;
    int dst = ONE_MINUS_SOURCE_ALPHA;

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
};

} // namespace engine
