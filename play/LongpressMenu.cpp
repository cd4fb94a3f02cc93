#include "play/LongpressMenu.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/menu/MenuItem.h"

namespace slots_kelvo {

namespace {

const char* const kCheckKey = "longpress";

} // namespace

LongpressMenu* LongpressMenu::create(std::initializer_list<engine::MenuItem*> items) {
    engine::Vector<engine::MenuItem*> list;
    for (engine::MenuItem* item : items) {
        if (!item) {
            engine::log("menu", "a long-press menu was given a null item; no menu made");
            return nullptr;
        }
        list.pushBack(item);
    }
    return createWithArray(list);
}

LongpressMenu* LongpressMenu::createWithItem(engine::MenuItem* item) {
    return create({item});
}

LongpressMenu* LongpressMenu::createWithArray(const engine::Vector<engine::MenuItem*>& items) {
    auto* menu = new LongpressMenu();
    return engine::autoreleasedOrNull(menu, menu->initWithArray(items));
}

LongpressMenu::~LongpressMenu() = default;

bool LongpressMenu::init() {
    return initWithArray(engine::Vector<engine::MenuItem*>());
}

bool LongpressMenu::initWithArray(const engine::Vector<engine::MenuItem*>& items) {
    if (!Menu::initWithArray(items)) {
        return false;
    }
    getTouchListener()->setSwallowTouches(false);
    return true;
}

bool LongpressMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A touch the menu refuses must not move the check of the one it tracks.
    if (getState() != State::WAITING) {
        return false;
    }
    longPressed = false;
    const bool accepted = Menu::onTouchBegan(touch, event);
    if (accepted) {
        scheduleOnce([this](float dt) { onLongpressed(dt); }, LONG_PRESS_SECONDS, kCheckKey);
    }
    return accepted;
}

void LongpressMenu::onLongpressed(float) {
    if (getState() != State::TRACKING_TOUCH || !_selectedItem) {
        return;
    }
    longPressed = true;
    engine::MenuItem* item = _selectedItem;
    // Held for the post: an observer may remove the item or the menu.
    retain();
    item->retain();
    engine::NotificationCenter::getInstance()->postNotification(MSG_MENU_LONG_PRESSED, item);
    // The end of the touch activates nothing.
    dropSelectedItem();
    item->release();
    release();
}

void LongpressMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    unschedule(kCheckKey);
    if (longPressed) {
        // The finger moved onto an item after the long press: it stays unpressed.
        dropSelectedItem();
    }
    Menu::onTouchEnded(touch, event);
}

} // namespace slots_kelvo
