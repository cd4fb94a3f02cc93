#pragma once

#include <functional>
#include <vector>

namespace engine {
class Node;
} // namespace engine

namespace slots_kelvo {

class SymbolSprite;

// Plays the symbol animations that lead into a step of the result sequence
// (the bonus cells before the bonus game, the scatters before the free
// spins): the first cell's once, with `then` when it completes (once,
// whatever it reports afterwards), the others with their own looping.
// Without a first cell, or when its animation cannot be shown (its file is
// missing), `then` runs on a later frame through `host`, so the step never
// waits for ever.
void playCueAnimations(engine::Node* host, const std::vector<SymbolSprite*>& cells, std::function<void()> then);

} // namespace slots_kelvo
