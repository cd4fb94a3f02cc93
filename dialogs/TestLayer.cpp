/*
 * Shows a map that scrolls sideways, with machine pictures joined by bridges, in builds that
 * define KELVO_DEV_TOOLS. init prepares the list and addItems fills it from left to right, with an
 * empty spacer at either end. Every picture sits in a container of its own, so the list spaces the
 * containers while the picture can be scaled and shifted inside.
 */
#ifdef KELVO_DEV_TOOLS

#include "dialogs/TestLayer.h"

#include "engine/base/CreateHelper.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ListView.h"

#include <string>

namespace slots_kelvo {

namespace {

const char* const kBridge = "bridge01.png";
constexpr float kPictureScale = 0.8f;
constexpr float kSpacerWidth = 200;
// A bridge hangs this far below the middle of the map.
constexpr float kBridgeDrop = 200;
constexpr float kBridgeWidth = 400;
// Bridges are drawn over the machines beside them.
constexpr int kBridgeZ = 100;
// Machines and bridges, alternating, machines at both ends.
constexpr int kMapItems = 2 * TestLayer::MACHINE_PICTURES - 1;

engine::Layout* item(float width, float height) {
    engine::Layout* container = engine::Layout::create();
    container->setContentSize(engine::Size(width, height));
    container->setTouchEnabled(true);
    return container;
}

} // namespace

TestLayer* TestLayer::create() {
    auto* dialog = new TestLayer();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool TestLayer::init() {
    if (!DialogLayer::init(BACKGROUND, true)) {
        return false;
    }
    // The close button belongs to the base dialog, so it can be hidden only after the base init
    // has succeeded.
    closeItem->setVisible(false);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    map = engine::ListView::create();
    map->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    map->setTouchEnabled(true);
    map->setBounceEnabled(true);
    map->setGravity(engine::ListView::Gravity::CENTER_VERTICAL);
    map->setContentSize(visible);
    map->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    map->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    // Fills the list through the map member, which therefore has to be set by now.
    addItems();
    addChild(map);
    return true;
}

void TestLayer::addItems() {
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    map->pushBackCustomItem(item(kSpacerWidth, height));
    for (int i = 0; i < kMapItems; ++i) {
        // Even positions are machines: 0 gives kelvo1.png, 1 a bridge, 2 kelvo2.png.
        const bool machine = i % 2 == 0;
        const std::string name = machine ? "kelvo" + std::to_string(i / 2 + 1) + ".png" : kBridge;
        engine::Sprite* picture = engine::Sprite::create(name);
        // Scaling leaves a sprite's content size unchanged, so the factor is applied here: a
        // picture 500 wide needs 400. A missing machine picture gives a container of width 0,
        // while a bridge keeps its fixed width.
        const float pictureWidth = picture ? picture->getContentSize().width * kPictureScale : 0;
        engine::Layout* container = item(machine ? pictureWidth : kBridgeWidth, height);
        if (picture) {
            picture->setScale(kPictureScale);
            picture->setAnchorPoint(engine::Vec2(0, 0.5f));
            // In a view 1000 high, machines are centred at 500 and bridges at 300.
            picture->setPosition(0, machine ? height / 2 : height / 2 - kBridgeDrop);
            container->addChild(picture);
        }
        if (!machine) {
            container->setLocalZOrder(kBridgeZ);
        }
        map->pushBackCustomItem(container);
    }
    map->pushBackCustomItem(item(kSpacerWidth, height));
}

} // namespace slots_kelvo

#endif
