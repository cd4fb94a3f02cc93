/*
 * Builds the parts of a modal overlay with free functions that keep no state between calls. A
 * stencil that addHole has drawn into goes to coverWithHoles, and a layout from fullScreenLayout
 * placed in that cover then shows everywhere except in the holes. Drawing and touch are separate:
 * a hole lets no touch through by itself, so the predicate given to swallowTouches has to agree
 * with the rectangles.
 */
#include "play/ModalOverlay.h"

#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/math/Color4F.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/runtime/Director.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace slots_kelvo {

namespace ModalOverlay {

namespace {

constexpr uint8_t kDimOpacity = 192;
constexpr float kHoleBorder = 1;

} // namespace

engine::Layout* fullScreenLayout(const engine::Size& screen, bool dimmed) {
    engine::Layout* layout = engine::Layout::create();
    layout->setContentSize(screen);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(screen.width / 2, screen.height / 2);
    if (dimmed) {
        dim(layout);
    }
    return layout;
}

void dim(engine::Layout* layout) {
    layout->setBackGroundColorType(engine::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(engine::Color3B::BLACK);
    layout->setBackGroundColorOpacity(kDimOpacity);
}

engine::ClippingNode* coverWithHoles(const engine::Size& screen, engine::Node* stencil) {
    engine::ClippingNode* cover = engine::ClippingNode::create(stencil);
    cover->setContentSize(screen);
    cover->setInverted(true);
    return cover;
}

void addHole(engine::DrawNode* stencil, const engine::Rect& hole) {
    // The corners follow the edge in order, as a polygon needs: a hole from (10, 20) to (40, 60)
    // gives (10, 20), (40, 20), (40, 60), (10, 60).
    const std::vector<engine::Vec2> corners = {
        {hole.getMinX(), hole.getMinY()},
        {hole.getMaxX(), hole.getMinY()},
        {hole.getMaxX(), hole.getMaxY()},
        {hole.getMinX(), hole.getMaxY()},
    };
    stencil->drawPolygon(corners, engine::Color4F::WHITE, kHoleBorder, engine::Color4F::WHITE);
}

void swallowTouches(engine::Node* node, std::function<bool(engine::Touch*)> swallows) {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // Without this flag a true from `swallows` would claim the touch but not keep it from the
    // listeners behind.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [swallows = std::move(swallows)](engine::Touch* touch, engine::Event*) {
        return swallows(touch);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

} // namespace ModalOverlay

} // namespace slots_kelvo
