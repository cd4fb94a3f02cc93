/*
 * Holds only the title itself; frame size calls go straight to the director, so the view has no
 * size of its own to keep in step.
 */
#include "engine/platform/DrawingView.h"

#include "engine/runtime/Director.h"

#include <utility>

namespace engine {

DrawingView::DrawingView(std::string title) : _title(std::move(title)) {}

void DrawingView::setFrameSize(float width, float height) {
    Director::getInstance()->setFrameSize(width, height);
}

const Size& DrawingView::getFrameSize() const {
    return Director::getInstance()->getDesignResolution().getFrameSize();
}

} // namespace engine
