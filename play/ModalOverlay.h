#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Size.h"

#include <functional>

namespace engine {
class ClippingNode;
class DrawNode;
class Layout;
class Node;
class Touch;
} // namespace engine

namespace slots_kelvo {

// The pieces of the play screen's modal overlays (the bomb's aim and the
// tutorial guides): a full-screen cover with holes, dimmed everywhere but
// in them, whose touch listener lets touches through only where they may go.
namespace ModalOverlay {

// A layout of the screen's size centred on the screen; `dimmed` gives it a
// black background at opacity 192.
engine::Layout* fullScreenLayout(const engine::Size& screen, bool dimmed);
void dim(engine::Layout* layout);
// A clipping node of the screen's size that draws its children only outside `stencil`.
engine::ClippingNode* coverWithHoles(const engine::Size& screen, engine::Node* stencil);
// A hole of the stencil: a white filled rectangle with a white border of 1.
void addHole(engine::DrawNode* stencil, const engine::Rect& hole);
// A swallowing one-by-one touch listener on `node`, drawn with it:
// `swallows` says, when a touch begins, whether it stops there (true) or
// goes on to what lies underneath.
void swallowTouches(engine::Node* node, std::function<bool(engine::Touch*)> swallows);

} // namespace ModalOverlay

} // namespace slots_kelvo
