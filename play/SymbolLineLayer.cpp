/*
 * Wires the layer to the notification centre and manages the lifetime of its nodes and of the spin
 * result on show. The constructor subscribes before init builds the node tree, and from then on
 * messages drive the display through the handlers bound in observe. The clipping node joins the
 * layer's tree and carries the lines and the frames, while the frame and stencil nodes also hold a
 * reference of the layer's own. The destructor undoes both halves: it unsubscribes and gives back
 * what was retained.
 */
#include "play/SymbolLineLayer.h"

#include "core/SpinResult.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/ClippingNode.h"
#include "play/DrawLineNode.h"
#include "play/PlayScreenState.h"

namespace slots_kelvo {

namespace {

// Gives null when the payload has no object or one of another type, so the handlers fed from here
// must accept a null result.
SpinResult* resultIn(const engine::NotificationPayload& payload) {
    return dynamic_cast<SpinResult*>(payload.asObject());
}

} // namespace

SymbolLineLayer* SymbolLineLayer::create() {
    auto* layer = new SymbolLineLayer();
    return engine::autoreleasedOrNull(layer, layer->init());
}

SymbolLineLayer::SymbolLineLayer() {
    observe();
}

void SymbolLineLayer::observe() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // Each handler captures this raw pointer, so no subscription may outlive the layer;
    // registering the layer as the observer lets the destructor drop them all in one call.
    const auto on = [this, centre](const char* name, engine::NotificationCenter::Handler handler) {
        centre->addObserver(this, std::move(handler), name);
    };
    using Payload = engine::NotificationPayload;
    on("MSG_SHOW_BIG_WIN", [this](const Payload&) { showBigWin(); });
    on("MSG_SHOW_MEGA_WIN", [this](const Payload&) { showMegaWin(); });
    on("MSG_SHOW_LEVELUP", [this](const Payload& level) { showLevelup(level.asInt()); });
    on("MSG_DISMISS_LEVELUP", [this](const Payload&) { dismissLevelup(); });
    on("MSG_DRAW_LINE", [this](const Payload& result) { drawLine(resultIn(result)); });
    on("MSG_STOP_DRAW_LINE", [this](const Payload&) { stopDrawLine(); });
    on("MSG_DO_COINS_ANIMATION", [this](const Payload& flight) { startCoinsAnimation(flight); });
    on("MSG_DO_EXP_ANIMATION", [this](const Payload& flight) { startExpAnimation(flight); });
    on("MSG_SHOW_FIVEOFALINE", [this](const Payload& result) { showFiveOfKind(resultIn(result)); });
    on("MSG_SHOW_WILD_INLINE", [this](const Payload& result) { showWildInline(resultIn(result)); });
    on("MSG_SHOW_WILDSPELL_ANIMATION", [this](const Payload&) { showWildSpellAnimation(); });
    on("MSG_REMOVE_WILDSPELL_ANIMATION", [this](const Payload&) { removeWildSpellAnimation(); });
}

SymbolLineLayer::~SymbolLineLayer() {
    if (drawLineNode) {
        drawLineNode->groups.clear();
    }
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (frameNode) {
        frameNode->release();
    }
    if (stencilNode) {
        stencilNode->release();
    }
    keepResult(nullptr);
}

bool SymbolLineLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    clipNode = engine::ClippingNode::create();
    drawLineNode = DrawLineNode::create();
    frameNode = engine::Node::create();
    stencilNode = engine::Node::create();
    if (!clipNode || !drawLineNode || !frameNode || !stencilNode) {
        // The references are taken only further down. Clearing both pointers keeps the destructor
        // from releasing nodes this layer never retained.
        frameNode = stencilNode = nullptr;
        return false;
    }
    frameNode->retain();
    stencilNode->retain();
    // The clipping node lies on the reel window, so its space is the cells'.
    clipNode->setInverted(true);
    clipNode->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    clipNode->setPosition(PlayScreenState::reelWindowOrigin);
    clipNode->setContentSize(PlayScreenState::reelWindowSize);
    drawLineNode->setPosition(engine::Vec2::ZERO);
    clipNode->addChild(drawLineNode);
    // Frames are drawn over the lines.
    clipNode->addChild(frameNode);
    clipNode->setStencil(stencilNode);
    addChild(clipNode);
    return true;
}

void SymbolLineLayer::onEnter() {
    Layer::onEnter();
}

void SymbolLineLayer::onExit() {
    Layer::onExit();
    // -1 means no sound was started; the test must come before the cast, which would turn -1 into
    // a huge unsigned id.
    if (inlineWildSoundId != -1) {
        engine::SimpleAudioEngine::getInstance()->stopEffect(static_cast<unsigned int>(inlineWildSoundId));
    }
}

// Retains the new result before releasing the old one, so passing the result already held cannot
// destroy it midway. Null just lets the current one go.
void SymbolLineLayer::keepResult(SpinResult* result) {
    if (result) {
        result->retain();
    }
    if (currentResult) {
        currentResult->release();
    }
    currentResult = result;
}

} // namespace slots_kelvo
