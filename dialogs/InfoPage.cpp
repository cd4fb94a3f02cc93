/*
 * Shared set-up for information pages: derived classes call initPage with their background and
 * must give up when it returns false.
 */
#include "dialogs/InfoPage.h"

#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

constexpr float kOkY = 100;

} // namespace

bool InfoPage::initPage(const std::string& backgroundName) {
    if (!DialogLayer::init(backgroundName, true)) {
        return false;
    }
    setCloseItemVisible(false);
    auto* ok = engine::MenuItemImage::create("bt_ok_nor.png", "bt_ok_hl.png", [this](engine::Ref*) { exit(true); });
    // The close button is already hidden, so a page without OK would leave only the back key; it
    // is refused instead.
    if (!ok) {
        engine::log("dialog", "no OK button for an information page: it is not shown");
        return false;
    }
    ok->setPosition(background->getContentSize().width / 2, kOkY);
    menu->addChild(ok);
    return true;
}

} // namespace slots_kelvo
