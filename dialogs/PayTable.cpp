/*
 * Shows one page picture at a time on a common background and moves between pages by index. init
 * finds out how many pages there are, builds the buttons and ends with showPage, the one place
 * where the index, the picture and the enabled arrows change together. All three buttons report to
 * btnCallBack, which tells them apart by sender. Paging has no range check of its own there: it
 * relies on showPage having disabled the arrow at either end.
 */
#include "dialogs/PayTable.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureCache.h"

#include <iterator>

namespace slots_kelvo {

namespace {

const char* const kBackground = "paytable_bg.png";
// In page order, as the page index picks the name directly.
const char* const kPages[PayTable::MAX_PAGE_COUNT] = {"ic_paytable_p1.png", "ic_paytable_p2.png",
                                                      "ic_paytable_p3.png", "ic_paytable_p4.png",
                                                      "ic_paytable_p5.png"};
const char* const kBackNormal = "bt_paytable_back_nor.png";
const char* const kBackPressed = "bt_paytable_back_hl.png";
const char* const kPreviousNormal = "bt_paytable_prepage_nor.png";
const char* const kPreviousPressed = "bt_paytable_prepage_hl.png";
const char* const kPreviousDisabled = "bt_pre_page_dis.png";
const char* const kNextNormal = "bt_paytable_nextpage_nor.png";
const char* const kNextPressed = "bt_paytable_nextpage_hl.png";
const char* const kNextDisabled = "bt_next_page_dis.png";
// The textures the back button drops; the disabled arrows stay cached.
const char* const kDroppedOnBack[] = {kBackNormal,     kBackPressed, kPreviousNormal, kPreviousPressed,
                                      kNextNormal,     kNextPressed, kBackground};
constexpr float kButtonY = 105;
// The arrows' centres in from the background's left and right edges.
constexpr float kArrowInset = 150;

// Lets showPage treat a missing arrow like any other.
void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item) {
        item->setEnabled(enabled);
    }
}

} // namespace

PayTable* PayTable::create(SlotTheme* theme) {
    auto* dialog = new PayTable();
    return engine::autoreleasedOrNull(dialog, dialog->init(theme));
}

bool PayTable::init(SlotTheme*) {
    if (!DialogLayer::init(kBackground, true)) {
        return false;
    }
    // Only the last page is looked for, so the count is either 4 or 5; the first four are taken as
    // present.
    const bool fifthPage = engine::FileUtils::getInstance()->isFileExist(kPages[MAX_PAGE_COUNT - 1]);
    pageCount = fifthPage ? MAX_PAGE_COUNT : MAX_PAGE_COUNT - 1;
    // The back button takes the place of the usual close button.
    if (closeItem) {
        closeItem->setVisible(false);
    }
    const engine::Size frame = background->getContentSize();

    backItem = engine::MenuItemImage::create(kBackNormal, kBackPressed, [this](engine::Ref* sender) {
        btnCallBack(sender);
    });
    // The back button is the one control the viewer insists on; either arrow may be missing.
    if (!backItem) {
        engine::log("dialog", "no back button for the pay table: it is not shown");
        return false;
    }
    backItem->setPosition(frame.width / 2, kButtonY);
    menu->addChild(backItem);
    previousItem = engine::MenuItemImage::create(kPreviousNormal, kPreviousPressed, kPreviousDisabled,
                                                 [this](engine::Ref* sender) { btnCallBack(sender); });
    if (previousItem) {
        previousItem->setPosition(kArrowInset, kButtonY);
        menu->addChild(previousItem);
    }
    nextItem = engine::MenuItemImage::create(kNextNormal, kNextPressed, kNextDisabled,
                                             [this](engine::Ref* sender) { btnCallBack(sender); });
    if (nextItem) {
        nextItem->setPosition(frame.width - kArrowInset, kButtonY);
        menu->addChild(nextItem);
    }

    // Each page takes the size of its own picture, centred on the background.
    pageSprite = engine::Sprite::create();
    if (!pageSprite) {
        return false;
    }
    pageSprite->setPosition(frame.width / 2, frame.height / 2);
    background->addChild(pageSprite);
    // Comes last because it needs the page sprite and sets the state of both arrows.
    showPage(0);
    return true;
}

void PayTable::btnCallBack(engine::Ref* sender) {
    if (sender == backItem) {
        // The closing is asked for first, and the textures are dropped from the cache by file name
        // afterwards.
        exit(true);
        engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
        for (const char* name : kDroppedOnBack) {
            textures->removeTextureForKey(name);
        }
        // Goes through all five names, whatever pageCount is.
        for (const char* page : kPages) {
            textures->removeTextureForKey(page);
        }
    } else if (sender == previousItem) {
        // Reached only from an enabled arrow, so the index stays from 0 to pageCount - 1.
        showPage(currentPage - 1);
    } else {
        showPage(currentPage + 1);
    }
}

std::string PayTable::getCurrentPageImage() const {
    // An index such as -1 or 5 falls back to the first page, so the array is not read outside its
    // bounds.
    const bool known = currentPage >= 0 && currentPage < static_cast<int>(std::size(kPages));
    return kPages[known ? currentPage : 0];
}

void PayTable::showPage(int page) {
    currentPage = page;
    pageSprite->setTexture(getCurrentPageImage());
    // With four pages, page 0 disables the previous arrow and page 3 the next one, since 3 < 3 is
    // false; pages 1 and 2 leave both enabled.
    setEnabled(previousItem, currentPage > 0);
    setEnabled(nextItem, currentPage < pageCount - 1);
}

} // namespace slots_kelvo
