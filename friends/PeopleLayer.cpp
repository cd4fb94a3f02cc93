// The friend picker's construction: its page of eight cells with the page
// and send buttons and the select-all box, the all-sent view, the photos.
#include "friends/PeopleLayer.h"

#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/NotificationPayload.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "app/ListenOn.h"
#include "friends/AvatarPhoto.h"
#include "friends/GiftLayer.h"
#include "friends/PeopleLayout.h"
#include "social/PhotoLoaderEvent.h"
#include "state/Gift.h"

namespace slots_kelvo {

namespace {

constexpr float kButtonRowY = 102;
constexpr float kPageButtonInset = 125;
constexpr int kButtonsZ = 4;
// The select-all box, from the top-right corner, and its caption beside it.
constexpr float kSelectAllInsetX = 330;
constexpr float kSelectAllInsetY = 80;
constexpr float kCaptionGap = 10;
constexpr float kCaptionFontSize = 32;
// The first cell's centre; the others follow by the cell's size.
constexpr float kFirstCellX = 376;
constexpr float kFirstCellY = 730;
constexpr int kColumns = 2;
// The all-sent picture above the middle, its OK button below.
constexpr float kAllSentRise = 120;
constexpr float kOkY = 200;

} // namespace

PeopleLayer* PeopleLayer::create(GiftLayer* owner, Gift* gift, bool animated) {
    auto* picker = new PeopleLayer();
    return engine::autoreleasedOrNull(picker, picker->init(owner, gift, animated));
}

// The observer added in init() must go, or a later tick notification would reach a destroyed
// picker. The two pointers are still null when init() failed early, hence the checks.
PeopleLayer::~PeopleLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (ownerLayer) {
        ownerLayer->release();
    }
    if (giftToSend) {
        giftToSend->release();
    }
}

bool PeopleLayer::init(GiftLayer* owner, Gift* gift, bool animated) {
    // The arguments are tested before the base class builds the dialog. Everything after this line
    // relies on the background being there.
    if (!owner || !gift || !DialogLayer::init(BACKGROUND, animated)) {
        return false;
    }
    ownerLayer = owner;
    // This reference and the gift's are given back in the destructor.
    ownerLayer->retain();
    giftToSend = gift;
    giftToSend->retain();
    if (ownerLayer->friendList.empty()) {
        showEmptyView();
    } else {
        buildPage();
    }
    listenOn(this, vorn::facebook::PhotoLoaderLoadedNotification,
             [this](engine::EventCustom* event) { onPhotoDownloaded(event); });
    // Ticking a cell's box posts this notification, which is how a single tick reaches the send
    // button, the select-all box and the limit.
    engine::NotificationCenter::getInstance()->addObserver(this, &PeopleLayer::updateCheckState,
                                                           PeopleLayout::CHECK_STATE_CHANGED);
    return true;
}

// Called once from init(), and only with at least one friend in the list. Creates the controls and
// eight hidden cells, then lets updateList() and updateCheckState() fill them and set every state.
void PeopleLayer::buildPage() {
    const engine::Size frame = background->getContentSize();
    // All three buttons share this handler; onButton() tells them apart by the sender.
    const auto pressed = [this](engine::Ref* sender) { onButton(sender); };
    sendButton = engine::MenuItemImage::create("bt_send_nor.png", "bt_send_hl.png", "bt_send_dis.png", pressed);
    prevPageButton =
        engine::MenuItemImage::create("bt_pre_page_nor.png", "bt_pre_page_hl.png", "bt_pre_page_dis.png", pressed);
    nextPageButton =
        engine::MenuItemImage::create("bt_next_page_nor.png", "bt_next_page_hl.png", "bt_next_page_dis.png", pressed);
    auto* buttons = engine::Menu::create();
    buttons->setPosition(engine::Vec2::ZERO);
    background->addChild(buttons, kButtonsZ);
    const float buttonX[] = {frame.width / 2, kPageButtonInset, frame.width - kPageButtonInset};
    // In the same order as buttonX: send in the middle, previous near the left edge, next near the
    // right. A button whose picture is missing is skipped and the others keep their places.
    engine::MenuItemImage* const placed[] = {sendButton, prevPageButton, nextPageButton};
    for (int i = 0; i < 3; ++i) {
        if (engine::MenuItemImage* item = placed[i]) {
            item->setPosition(buttonX[i], kButtonRowY);
            buttons->addChild(item);
        }
    }

    // The normal picture is the empty box and the selected one the ticked box, so selected() and
    // unselected() serve to draw the tick.
    selectAllItem = engine::MenuItemImage::create("bt_checkbox_off.png", "bt_checkbox_on.png",
                                                  [this](engine::Ref*) { onSelectAll(); });
    if (selectAllItem) {
        selectAllItem->setPosition(frame.width - kSelectAllInsetX, frame.height - kSelectAllInsetY);
        selectAllItem->selected();
        const engine::Size box = selectAllItem->getContentSize();
        if (engine::Label* caption = engine::Label::createWithTTF("Select All", "arial.ttf", kCaptionFontSize)) {
            caption->setAnchorPoint(engine::Vec2(0, 0.5f));
            // Positions are relative to the box, since the caption is its child: it starts 10 past
            // the box's right edge, at mid height.
            caption->setPosition(box.width + kCaptionGap, box.height / 2);
            selectAllItem->addChild(caption);
        }
        menu->addChild(selectAllItem);
    }

    for (int i = 0; i < CELLS_PER_PAGE; ++i) {
        // Cells fill row by row: cell 3 is row 1, column 1, so its centre is at x = 376 + 650 =
        // 1026 and y = 730 - 160 = 570.
        const int row = i / kColumns;
        const int column = i % kColumns;
        PeopleLayout* cell = PeopleLayout::getDefaultPeopleLayout(CELL_WIDTH, CELL_HEIGHT);
        const float x = kFirstCellX + CELL_WIDTH * column;
        const float y = kFirstCellY - CELL_HEIGHT * row;
        cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        cell->setPosition(x, y);
        cell->setTag(i);
        // Stays hidden until updateList() finds a friend for it; on a short page the remaining
        // cells are never shown.
        cell->setVisible(false);
        buttons->addChild(cell);
        friendCells.pushBack(cell);
        // One divider for each row, hung from the bottom left corner of the left cell: for the
        // first row at x = 376 - 325 = 51 and y = 730 - 80 = 650.
        if (column == 0) {
            if (engine::Sprite* divider = engine::Sprite::create("di_people.png")) {
                divider->setAnchorPoint(engine::Vec2(0, 1));
                divider->setPosition(x - CELL_WIDTH / 2, y - CELL_HEIGHT / 2);
                background->addChild(divider);
            }
        }
    }
    // Order matters: the first call sets the ticks in the boxes, the second reads them to decide
    // which boxes stay enabled.
    updateList();
    updateCheckState(engine::NotificationPayload());
}

void PeopleLayer::onButton(engine::Ref* sender) {
    if (sender == sendButton) {
        sendGift();
        return;
    }
    // Any sender other than the next button counts as the previous one. The page is not checked
    // here, as updateList() brings it back into range.
    currentPage += sender == nextPageButton ? 1 : -1;
    updateList();
    // The cells now show other friends, so at the limit the boxes to be locked are different ones.
    updateCheckState(engine::NotificationPayload());
}

void PeopleLayer::exit(bool animated) {
    DialogLayer::exit(animated);
    ownerLayer->setVisible(true);
}

// Reached from init() when there is nobody to send to, and from onSent() when the last friend has
// been gifted. There is no way back to the page view.
void PeopleLayer::showEmptyView() {
    // The page, the select-all box and the close button all go.
    background->removeAllChildren();
    // These children went with the background's content, so the pointers are cleared to keep later
    // code from touching them. With friendCells empty, a late photo or check notification finds no
    // cell to update.
    menu = nullptr;
    closeItem = nullptr;
    friendCells.clear();
    selectAllItem = sendButton = prevPageButton = nextPageButton = nullptr;
    const engine::Size frame = background->getContentSize();
    allSentSprite = engine::Sprite::create("ic_allsend.png");
    if (allSentSprite) {
        allSentSprite->setPosition(frame.width / 2, frame.height / 2 + kAllSentRise);
        background->addChild(allSentSprite);
    }
    if (auto* ok = engine::MenuItemImage::create("bt_ok_nor.png", "bt_ok_hl.png", [this](engine::Ref*) { exit(true); })) {
        ok->setPosition(frame.width / 2, kOkY);
        auto* okMenu = engine::Menu::create({ok});
        okMenu->setPosition(engine::Vec2::ZERO);
        background->addChild(okMenu);
    }
}

void PeopleLayer::onPhotoDownloaded(engine::EventCustom* event) {
    // The listener hands over the base event type; an event of another class is ignored.
    auto* photo = dynamic_cast<vorn::facebook::PhotoLoaderEvent*>(event);
    if (!photo) {
        return;
    }
    for (PeopleLayout* cell : friendCells) {
        // Visibility is tested first on purpose: a hidden cell may still point to a friend who has
        // left the list. A photo for someone on another page needs no work here, since
        // updateList() fetches stored photos when that page is shown.
        if (cell->isVisible() && cell->equalUsers(photo->getUid())) {
            cell->setPeopleAvatar(storedPhoto(photo->getUid()));
        }
    }
}

} // namespace slots_kelvo
