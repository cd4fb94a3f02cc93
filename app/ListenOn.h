#pragma once

#include <functional>

namespace engine {
class EventCustom;
class Node;
} // namespace engine

namespace slots_kelvo {

// Registers `handler` for the custom event with `node`'s scene-graph
// priority: the listener lives, pauses and goes with the node.
void listenOn(engine::Node* node, const char* event, std::function<void(engine::EventCustom*)> handler);

} // namespace slots_kelvo
