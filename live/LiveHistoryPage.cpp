// The tournament scene's history page: the player's finished tournaments,
// the claim of a prize, and the badge that counts prizes not yet claimed.
#include "live/LiveLayer.h"

#include "app/LoadingReplies.h"
#include "core/Utils.h"
#include "dialogs/NoticeDlg.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Layout.h"
#include "app/ScrollableMenu.h"
#include "server/SlotsKelvoClient.h"
#include "state/LiveHistoryInfo.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

// Shows the player's finished tournaments and collects their prizes. initHistoryIfNeed makes an
// empty page, onHistory fills `histories` from the server's reply, and updateHistory builds the
// page's content anew from that list. A tap on a row's button goes to claim, which holds the
// record and the button until onClaim handles the reply. The number of unclaimed prizes lives in
// the tag of unclaimedLabel: showUnclaimedCount writes it and onClaim counts it down. The badge is
// made together with the tabs, so the code here has to expect it to be null.
constexpr int kReplyOk = 200;
const char* const kRowPicture = "bg_live_history_item.png";
const char* const kTitlePicture = "ic_live_history_title.png";
const char* const kWhiteFont = "ft_live_white.fnt";
const char* const kUnknownMachine = "ic_live_unkonw.png";
const char* const kClaimRefused = "The prize could not be claimed now.\nIt is still yours: please try again later.";
const char* const kHistoryTextures[] = {kTitlePicture,
                                        "ic_live_history_none_text.png",
                                        "ic_live_history_none_girl.png",
                                        "ic_live_history_none_text_hd.png",
                                        "ic_live_history_none_girl_hd.png",
                                        kRowPicture};
constexpr float kTitleBelowTabs = 20;
// A row's parts, from its middle.
constexpr float kMachineX = -650;
constexpr float kCoinX = -408;
constexpr float kPrizeX = -360;
constexpr float kDateX = 280;
constexpr float kClaimX = 630;
constexpr float kTextScale = 1.5f;
constexpr float kCoinScale = 0.5f;
constexpr float kClaimScale = 0.9f;
// The badge's count shrinks as it grows.
constexpr int kTwoDigits = 10;
constexpr int kThreeDigits = 100;
constexpr float kTwoDigitScale = 0.8f;
constexpr float kThreeDigitScale = 0.5f;

// The anchor decides which way a text grows: rank and date stay centred on their spot, while the
// prize hangs from its left edge, so a longer number runs to the right, away from the coin.
engine::Label* rowLabel(const std::string& text, const engine::Vec2& anchor, const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithBMFont(kWhiteFont, text);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setScale(kTextScale);
    return label;
}

} // namespace

void LiveLayer::initHistoryIfNeed() {
    if (historyPage) {
        return;
    }
    // A scene that starts on this page has already asked for the history, once both sheets were
    // in. On any other start the first visit asks here, and onHistory takes the busy dialog away.
    if (startPage != LIVE_PAGE_HISTORY) {
        showLoading();
        SlotsKelvoClient::getInstance()->getTournamentHistory();
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    historyPage = engine::Layout::create();
    historyPage->setContentSize(visible);
    historyPage->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    historyPage->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(historyPage, PAGE_Z);
}

void LiveLayer::onHistory(engine::EventCustom* event) {
    // A failed reply, or one without a list, leaves `histories` as it was, but it still ends the
    // wait and redraws the page.
    if (replyCode(event) == kReplyOk) {
        const Value* list = findValue(replyMap(event), "history");
        if (list && list->getType() == Value::Type::VECTOR) {
            LiveHistoryInfo::parseLiveHistory(list->asValueVector(), histories);
        }
    }
    // On a history start the first reply is the third loading step, which leads through gotoPage
    // to initHistoryIfNeed. updateHistory has to come after it, or it would find no page and
    // return.
    if (startPage == LIVE_PAGE_HISTORY) {
        onLoadingEnd(0);
    } else {
        hideLoading();
    }
    updateHistory();
}

void LiveLayer::updateHistory() {
    if (!historyPage) {
        return;
    }
    historyPage->removeAllChildren();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const bool tablet = SlotsController::isIpad();
    if (histories.empty()) {
        engine::Sprite* text = engine::Sprite::create(tablet ? "ic_live_history_none_text_hd.png"
                                                             : "ic_live_history_none_text.png");
        engine::Sprite* figure = engine::Sprite::create(tablet ? "ic_live_history_none_girl_hd.png"
                                                               : "ic_live_history_none_girl.png");
        const float textWidth = text ? text->getContentSize().width : 0;
        const float figureWidth = figure ? figure->getContentSize().width : 0;
        // Centres the two pictures as one block, figure on the left and text on the right. With
        // 2000 visible, a text of 800 and a figure of 600, the margin is 300: the figure covers
        // 300 to 900 and the text 900 to 1700. A missing picture counts as width 0.
        const float margin = (visible.width - textWidth - figureWidth) / 2;
        if (text) {
            text->setAnchorPoint(engine::Vec2(1, 0.5f));
            text->setPosition(visible.width - margin, historyPage->getContentSize().height / 2);
            historyPage->addChild(text);
        }
        if (figure) {
            figure->setAnchorPoint(engine::Vec2::ZERO);
            figure->setPosition(margin, 0);
            historyPage->addChild(figure);
        }
        return;
    }
    const float tabHeight = tourTab ? tourTab->getContentSize().height : 0;
    float titleHeight = 0;
    if (engine::Sprite* title = engine::Sprite::create(kTitlePicture)) {
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        title->setPosition(visible.width / 2, visible.height - tabHeight - kTitleBelowTabs);
        historyPage->addChild(title);
        titleHeight = title->getContentSize().height;
    }
    engine::ListView* list = engine::ListView::create();
    list->setDirection(engine::ScrollView::Direction::VERTICAL);
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setAnchorPoint(engine::Vec2::ZERO);
    list->setPosition(engine::Vec2::ZERO);
    // The title's height is taken off twice, once for the title and once for the space around it.
    // With 1000 visible, tabs of 100 and a title of 80, the list is 740 high; the title ends at
    // 800, which leaves 60 between them.
    list->setContentSize(engine::Size(visible.width, visible.height - tabHeight - 2 * titleHeight));
    historyPage->addChild(list);
    // Only the height of this sprite is read, and it is not added to the page. Each row gets that
    // height, so it matches its background picture.
    engine::Sprite* measure = engine::Sprite::create(kRowPicture);
    const float rowHeight = measure ? measure->getContentSize().height : 0;
    for (LiveHistoryInfo* record : histories) {
        list->pushBackCustomItem(createLiveHistoryItem(record, visible.width, rowHeight));
    }
}

// Builds one row, with every part placed from the row's middle: at a width of 2000 the rank stands
// at 1000, the machine at 350 and the claim button at 1630. A part whose picture is missing is
// left out, and the rest of the row still shows.
engine::Layout* LiveLayer::createLiveHistoryItem(LiveHistoryInfo* record, float width, float height) {
    engine::Layout* row = engine::Layout::create();
    row->setContentSize(engine::Size(width, height));
    row->setBackGroundImage(kRowPicture);
    const float middle = width / 2;
    const float y = height / 2;
    const engine::Vec2 centre(0.5f, 0.5f);
    row->addChild(rowLabel(Utils::toStringWithComma(record->rank), centre, {middle, y}));
    engine::Sprite* machine = engine::Sprite::create("ic_" + record->tag + ".png");
    if (!machine) {
        // A machine this build has no picture of.
        machine = engine::Sprite::create(kUnknownMachine);
    }
    if (machine) {
        machine->setPosition(middle + kMachineX, y);
        row->addChild(machine);
    }
    if (engine::Sprite* coin = engine::Sprite::create("ic_bonus_coin.png")) {
        coin->setPosition(middle + kCoinX, y);
        coin->setScale(kCoinScale);
        row->addChild(coin);
    }
    row->addChild(rowLabel(Utils::toStringWithComma(record->prize), engine::Vec2(0, 0.5f), {middle + kPrizeX, y}));
    row->addChild(rowLabel(Utils::toDate(record->endTime), centre, {middle + kDateX, y}));
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        "bt_livepage_claim_nor.png", "bt_livepage_claim_hl.png", "bt_livepage_claimed.png", nullptr);
    if (!button) {
        return row;
    }
    // The callback needs the button itself, so it is set after creation instead of being passed to
    // create. Both captures are plain pointers that keep nothing alive: the record has to exist
    // for as long as the row can be tapped.
    button->setCallback([this, record, button](engine::Ref*) { claim(record, button); });
    button->setPosition(middle + kClaimX, y);
    button->setScale(kClaimScale);
    button->setEnabled(!record->claimed);
    ScrollableMenu* menu = ScrollableMenu::createWithItem(button);
    menu->setPosition(engine::Vec2::ZERO);
    row->addChild(menu);
    return row;
}

// One claim runs at a time: claimingRecord doubles as the busy mark, and a tap while it is set is
// dropped. Record and button are both retained, because updateHistory may remove the row before
// the reply comes.
void LiveLayer::claim(LiveHistoryInfo* record, engine::MenuItem* button) {
    if (claimingRecord) {
        return;
    }
    engine::retainInto(claimingRecord, record);
    engine::retainInto(claimingButton, button);
    showLoading();
    SlotsKelvoClient::getInstance()->claimTournamentPrize(record->id);
}

void LiveLayer::onClaim(engine::EventCustom* event) {
    if (!claimingRecord) {
        return;
    }
    hideLoading();
    if (replyCode(event) == kReplyOk) {
        SlotsController* controller = SlotsController::getInstance();
        // The gain is measured as the change in the balance around the parse. From 5000 to 7500
        // adds 2500 to claimedCoins, while a balance that went down adds 0. goBack later reports
        // the sum.
        const long long before = controller->getCoin();
        controller->parseUploadSpinResultCallbackData(replyMap(event));
        claimedCoins += std::max(0LL, controller->getCoin() - before);
        // Claimed only now that the server has paid it.
        claimingRecord->claimed = true;
        claimingButton->setEnabled(false);
        // The label's tag is the count before this claim. A tag of 3 becomes 2 and is shown again;
        // a tag of 1 becomes 0 and hides the badge.
        const int left = unclaimedLabel ? unclaimedLabel->getTag() - 1 : 0;
        if (left < 1) {
            if (unclaimedBadge) {
                unclaimedBadge->setVisible(false);
            }
        } else {
            showUnclaimedCount(left);
        }
    } else if (NoticeDlg* refused = NoticeDlg::create(kClaimRefused, nullptr)) {
        // The prize stays claimable, and the player knows why nothing came.
        addChild(refused, DIALOG_Z);
    }
    // Reached on success and refusal alike, to balance the two retains made in claim.
    engine::safeRelease(claimingRecord);
    engine::safeRelease(claimingButton);
}

// A count of zero needs no action here, since addTabs makes the badge hidden.
void LiveLayer::onUnclaimedCount(engine::EventCustom* event) {
    const ValueMap& reply = replyMap(event);
    if (!unclaimedBadge || valueForKey(reply, "code").asInt() != kReplyOk) {
        return;
    }
    const int count = valueForKey(reply, "count").asInt();
    if (count > 0) {
        showUnclaimedCount(count);
    }
}

void LiveLayer::showUnclaimedCount(int count) {
    if (!unclaimedBadge || !unclaimedLabel) {
        return;
    }
    unclaimedLabel->setString(Utils::to_string(count));
    unclaimedLabel->setTag(count);
    // A count of 7 keeps full size, 42 is drawn at 0.8 and 130 at 0.5.
    unclaimedLabel->setScale(count < kTwoDigits ? 1 : count < kThreeDigits ? kTwoDigitScale : kThreeDigitScale);
    unclaimedBadge->setVisible(true);
}

// Goes by the file names the sprites were created with. Tablet and phone variants are both listed,
// so no device check is needed.
void LiveLayer::unloadHistoryRes() {
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    for (const char* texture : kHistoryTextures) {
        textures->removeTextureForKey(texture);
    }
}

} // namespace slots_kelvo
