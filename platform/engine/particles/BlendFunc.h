#pragma once

namespace engine {

// How the drawing backend mixes a picture into what is already drawn, as
// the usual blend factor numbers: 0 zero, 1 one, 0x302 source alpha,
// 0x303 one minus source alpha, and so on.
struct BlendFunc {
    int src = 1;
    int dst = 0x303;

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
};

} // namespace engine
