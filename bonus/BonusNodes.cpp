/*
 * Wraps the engine calls that bonus screens repeat: making and placing nodes, swapping menu
 * pictures, delayed actions, sounds, cache clean-up and hit tests. The add helpers create a node
 * and pass it to one template that attaches it, so a missing asset is handled alike and callers
 * have to test the returned pointer. No state is kept here: timers and touch listeners are handed
 * to the node they serve. Taps go through touchesNode, so they follow the same edge rule as any
 * direct hit test.
 */
#include "bonus/BonusNodes.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"
#include "state/SlotsController.h"

#include <utility>

namespace slots_kelvo {

namespace {

// Shared tail of the add helpers. A null node passes straight through as null; with a null parent
// the node comes back unplaced and unattached, so a non-null result alone does not prove that it
// is on screen.
template <class T>
T* placed(engine::Node* parent, T* node, const engine::Vec2& position, int z, int tag) {
    if (node && parent) {
        node->setPosition(position);
        parent->addChild(node, z, tag);
    }
    return node;
}

} // namespace

int layoutIndex() {
    return SlotsController::isIpad() ? 1 : 0;
}

VisibleArea VisibleArea::now() {
    const engine::Director* director = engine::Director::getInstance();
    return {director->getVisibleOrigin(), director->getVisibleSize()};
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& name, const engine::Vec2& position, int z,
                           int tag) {
    return placed(parent, engine::Sprite::create(name), position, z, tag);
}

engine::Label* addLabel(engine::Node* parent, const std::string& font, const std::string& text,
                        const engine::Vec2& position, int z, int tag) {
    return placed(parent, engine::Label::createWithBMFont(font, text), position, z, tag);
}

engine::Armature* addArmature(engine::Node* parent, const std::string& name, const engine::Vec2& position, int z,
                              int tag) {
    return placed(parent, engine::Armature::create(name), position, z, tag);
}

engine::Menu* addMenu(engine::Node* parent, int z, int tag) {
    return placed(parent, engine::Menu::create(), engine::Vec2::ZERO, z, tag);
}

void setItemPicture(engine::Node* item, const std::string& picture) {
    // The cast gives null for a null item as well as for an item of another type, so one test
    // covers both. The new sprite is made before the item is touched, which keeps the old picture
    // when the new one cannot be loaded.
    auto* sprites = dynamic_cast<engine::MenuItemSprite*>(item);
    engine::Sprite* image = sprites ? engine::Sprite::create(picture) : nullptr;
    if (image) {
        sprites->setNormalImage(image);
    }
}

void setItemPicture(engine::Node* menu, int itemTag, const std::string& picture) {
    setItemPicture(menu ? menu->getChildByTag(itemTag) : nullptr, picture);
}

void runAfter(engine::Node* node, float seconds, std::function<void()> then) {
    if (node) {
        node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                 engine::CallFunc::create(std::move(then))));
    }
}

void moveAfter(engine::Node* node, float delay, float seconds, const engine::Vec2& delta, bool fadeIn) {
    if (!node) {
        return;
    }
    engine::FiniteTimeAction* move = engine::MoveBy::create(seconds, delta);
    if (fadeIn) {
        // The opacity drops to 0 at once, not after the delay, so the node stays unseen while it
        // waits. With a delay of 1 and seconds of 0.5 it is hidden until 1.0, then moves and fades
        // in together and is done at 1.5.
        node->setOpacity(0);
        move = engine::Spawn::create(move, engine::FadeIn::create(seconds));
    }
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), move));
}

void playSound(const char* name) {
    engine::SimpleAudioEngine::getInstance()->playEffect(name);
}

void dropTextures(std::initializer_list<const char*> names) {
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    for (const char* name : names) {
        textures->removeTextureForKey(name);
    }
}

void dropArmatureFiles(std::initializer_list<const char*> files) {
    for (const char* file : files) {
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
    }
}

// Both ends of the touch are tested against the node, so a finger that slides off before lifting
// does not count as a tap. The callbacks hold the bare node pointer, which relies on the listener
// being registered with that same node and going away with it.
void listenForTaps(engine::Node* node, std::function<void(const engine::Vec2& world)> tapped) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [node](engine::Touch* touch, engine::Event*) {
        return touchesNode(*node, touch->getLocation());
    };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [node, tapped = std::move(tapped)](engine::Touch* touch, engine::Event*) {
        if (touchesNode(*node, touch->getLocation())) {
            tapped(touch->getLocation());
        }
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

engine::Vec2 worldCentreOf(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The point is taken into the node's own space first, so the node's place and scale in the world
// need no handling here. Edges count as inside: for a content size of 100 by 50, local (100, 50)
// is a hit and (101, 50) is not.
bool touchesNode(const engine::Node& node, const engine::Vec2& worldPoint) {
    const engine::Vec2 local = node.convertToNodeSpace(worldPoint);
    const engine::Size& size = node.getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

} // namespace slots_kelvo
