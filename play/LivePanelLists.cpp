// The live panel's "more" panel: the room's prize bands, its three leading
// players and the way to the tournament scene; one list shown at a time.
#include "play/SlotsButtonLayer.h"

#include "app/LoadingReplies.h"
#include "app/ShellScreens.h"
#include "core/Utils.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "play/LivePanelRules.h"
#include "server/SlotsKelvoClient.h"
#include "state/LivePlayerInfo.h"
#include "state/LiveRoomAllPrize.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

// The two reply handlers build a list only when the reply carries this code.
constexpr int kReplyOk = 200;
// These tags are how the code finds an open panel or list again. A child with the tag means
// "open", so no separate flags have to be kept in step.
constexpr int kMoreTag = 111;
constexpr int kPrizeListTag = 112;
constexpr int kTopListTag = 113;
constexpr int kRoomListPage = 0;
const char* const kListPicture = "bg_live_allprize_top.png";
const char* const kWhiteFont = "ft_live_white.fnt";
// The prize list: its title, then seven rows of 75 points in view.
constexpr float kTitleBelowTop = 35;
constexpr float kListBelowTop = 130;
constexpr float kPrizeRowHeight = 75;
constexpr int kPrizeRowsShown = 7;
constexpr float kRowTextInset = 5;
constexpr float kCoinScale = 0.3f;
// A top player's card.
constexpr int kTopCardsInView = 3;
// Positions inside a card count from its lower left corner, except the medal's x, which is taken
// from the right edge.
constexpr float kNameX = 10;
constexpr float kNameY = 130;
constexpr float kNameFontSize = 36;
constexpr float kMedalFromRight = 55;
constexpr float kMedalY = 136;
constexpr float kAvatarX = 10;
constexpr float kScoreX = 229;
constexpr float kPointsY = 49;
constexpr float kPrizeY = 11;
// What the "more" panel and its lists load, dropped when it closes.
const char* const kMoreTextures[] = {"bg_live_more.png",          "bg_live_allprize_top.png",
                                     "bg_live_top.png",           "bt_live_allprizes_dis.png",
                                     "bt_live_allprizes_hl.png",  "bt_live_allprizes_nor.png",
                                     "bt_live_hl.png",            "bt_live_nor.png",
                                     "bt_live_top_dis.png",       "bt_live_top_hl.png",
                                     "bt_live_top_nor.png",       "ic_live_allprize_title.png"};
// The machine's armatures the play screen leaves behind when it goes to the tournaments.
const char* const kPlayArmatures[] = {"wild3.ExportJson", "wild2.ExportJson", "scatter.ExportJson",
                                      "bonus.ExportJson"};

// The more button's two looks: the open one, and the one that closes.
void showMoreButtonPictures(engine::MenuItem* button, const char* normal, const char* pressed) {
    // The cast gives null for a null button as well as for an item of another kind, and both are
    // left alone.
    auto* item = dynamic_cast<engine::MenuItemSprite*>(button);
    if (!item) {
        return;
    }
    // A picture that cannot be made leaves the look the button already has.
    if (engine::Sprite* look = engine::Sprite::create(normal)) {
        item->setNormalImage(look);
    }
    if (engine::Sprite* look = engine::Sprite::create(pressed)) {
        item->setSelectedImage(look);
    }
}

engine::Label* whiteLabel(const std::string& text) { return engine::Label::createWithBMFont(kWhiteFont, text); }

} // namespace

// Works as a switch: a call while the panel is open closes it through hideLiveMore, and otherwise
// the panel is built anew with its three buttons. The lists are not built here but when their
// replies arrive.
void SlotsButtonLayer::showMoreLive() {
    if (!livePanel) {
        return;
    }
    if (livePanel->getChildByTag(kMoreTag)) {
        hideLiveMore();
        return;
    }
    // The look changes only past the open check, so the closing pictures go with an open panel;
    // hideLiveMore puts the others back.
    showMoreButtonPictures(liveMoreButton, "bt_close_live_more_nor.png", "bt_close_live_more_hl.png");
    engine::Sprite* more = engine::Sprite::create("bg_live_more.png");
    // An empty sprite stands in for a missing picture, so there is still a node under kMoreTag to
    // carry the menu and the lists.
    if (!more) {
        more = engine::Sprite::create();
    }
    more->setAnchorPoint(engine::Vec2::ZERO);
    // With its anchor in the lower left corner, the panel starts exactly at the live panel's right
    // edge. addLiveListPanel places a list beside this panel in the same way.
    more->setPosition(livePanel->getContentSize().width, 0);
    livePanel->addChild(more, 0, kMoreTag);
    const engine::Size size = more->getContentSize();
    engine::Menu* menu = engine::Menu::create();
    // At the origin, the menu shares the panel's coordinates, so the items can be placed by the
    // panel's size.
    menu->setPosition(engine::Vec2::ZERO);
    more->addChild(menu);
    // This item and the top players' one are kept in fields because askLiveList switches them
    // later. The fields do not outlive the panel: hideLiveMore clears them.
    liveAllPrizesButton = engine::MenuItemImage::create("bt_live_allprizes_nor.png", "bt_live_allprizes_hl.png",
                                                        "bt_live_allprizes_dis.png",
                                                        [this](engine::Ref*) { askLiveList(true); });
    if (liveAllPrizesButton) {
        // The anchors fit the places: the first button hangs from the top edge, the second sits in
        // the middle and the third stands on the bottom edge.
        liveAllPrizesButton->setAnchorPoint(engine::Vec2(0.5f, 1));
        liveAllPrizesButton->setPosition(size.width / 2, size.height);
        menu->addChild(liveAllPrizesButton);
    }
    liveTopButton = engine::MenuItemImage::create("bt_live_top_nor.png", "bt_live_top_hl.png", "bt_live_top_dis.png",
                                                  [this](engine::Ref*) { askLiveList(false); });
    if (liveTopButton) {
        liveTopButton->setPosition(size.width / 2, size.height / 2);
        menu->addChild(liveTopButton);
    }
    if (auto* lobby = engine::MenuItemImage::create("bt_live_nor.png", "bt_live_hl.png",
                                                    [this](engine::Ref*) { leaveForLiveLobby(); })) {
        lobby->setAnchorPoint(engine::Vec2(0.5f, 0));
        lobby->setPosition(size.width / 2, 0);
        menu->addChild(lobby);
    }
}

// Only sends the request and puts up the loading sign. onRoomAllPrize and onRoomTop3 take the sign
// down again and show the list.
void SlotsButtonLayer::askLiveList(bool allPrizes) {
    if (allPrizes) {
        SlotsKelvoClient::getInstance()->getRoomAllPrize();
    } else {
        SlotsKelvoClient::getInstance()->getRoomTop3();
    }
    post("MSG_SHOW_LOADING");
    // The buttons act like tabs: asking for the prizes disables the prize button and enables the
    // other, and the reverse. This matters because a second showing of the same list would remove
    // it, as showLivePrize and showLiveTop work as switches. Either field is null if its item
    // could not be made.
    if (liveAllPrizesButton) {
        liveAllPrizesButton->setEnabled(!allPrizes);
    }
    if (liveTopButton) {
        liveTopButton->setEnabled(allPrizes);
    }
}

// The payload is not read, so direct calls and notifications do the same work. With no panel open
// nothing happens, which lets leaveForLiveLobby call it without checking first.
void SlotsButtonLayer::hideLiveMore(const engine::NotificationPayload&) {
    engine::Node* more = livePanel ? livePanel->getChildByTag(kMoreTag) : nullptr;
    if (!more) {
        return;
    }
    // An open list is a child of this panel and goes with it. The two buttons go as well, so their
    // fields must be cleared here or askLiveList would later use dead items.
    livePanel->removeChild(more, true);
    liveAllPrizesButton = nullptr;
    liveTopButton = nullptr;
    showMoreButtonPictures(liveMoreButton, "bt_live_more_nor.png", "bt_live_more_hl.png");
    // The textures are dropped last, once the nodes that showed them have been removed.
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    for (const char* texture : kMoreTextures) {
        textures->removeTextureForKey(texture);
    }
}

// The panel is closed first, while the live panel and its button are still there to be restored.
// The armature data is dropped only after the machine has been left.
void SlotsButtonLayer::leaveForLiveLobby() {
    hideLiveMore();
    leaveMachineForTournaments(kRoomListPage);
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file : kPlayArmatures) {
        armatures->removeArmatureFileInfo(file);
    }
}

// The loading sign is taken down before the reply is looked at, so a failed or malformed reply
// cannot leave it up.
void SlotsButtonLayer::onRoomAllPrize(engine::EventCustom* event) {
    post("MSG_HIDE_LOADING");
    const Value* list = replyCode(event) == kReplyOk ? findValue(replyMap(event), "allPrize") : nullptr;
    // A list of another kind shows nothing.
    if (list && list->getType() == Value::Type::VECTOR) {
        showLivePrize(LiveRoomAllPrize::parseAllPrize(list->asValueVector()));
    }
}

// Follows the same order as onRoomAllPrize: loading sign first, then the code, then the type of
// the list.
void SlotsButtonLayer::onRoomTop3(engine::EventCustom* event) {
    post("MSG_HIDE_LOADING");
    const Value* list = replyCode(event) == kReplyOk ? findValue(replyMap(event), "users") : nullptr;
    if (!list || list->getType() != Value::Type::VECTOR) {
        return;
    }
    engine::Vector<LivePlayerInfo*> players;
    for (const Value& entry : list->asValueVector()) {
        // The vector takes its own reference in pushBack, so the one that came from
        // parsePlayerInfo is given up right after. The players then live as long as the vector
        // needs them.
        LivePlayerInfo* player = LivePlayerInfo::parsePlayerInfo(entry.asValueMap(), nullptr);
        players.pushBack(player);
        player->release();
    }
    showLiveTop(players);
}

// Makes the empty frame that both lists share, to the right of the "more" panel. The tag tells the
// lists apart, and the caller must have removed any list already standing there.
engine::Sprite* SlotsButtonLayer::addLiveListPanel(engine::Node* more, int tag) {
    engine::Sprite* panel = engine::Sprite::create(kListPicture);
    if (!panel) {
        panel = engine::Sprite::create();
    }
    panel->setAnchorPoint(engine::Vec2::ZERO);
    panel->setPosition(more->getContentSize().width, 0);
    more->addChild(panel, 0, tag);
    // Touches inside the list stay with it; the play screen beneath never sees them.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // A touch is claimed, and so swallowed, only when it falls inside the panel; elsewhere it goes
    // on to other listeners. The point is first converted to the panel's own coordinates, which is
    // why the rectangle can start at zero.
    listener->onTouchBegan = [panel](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = panel->convertToNodeSpace(touch->getLocation());
        return engine::Rect(engine::Vec2::ZERO, panel->getContentSize()).containsPoint(at);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, panel);
    return panel;
}

// Builds the prize list from the bands, in the order they come. The panel is looked up again
// because the player may have closed it while the reply was on its way; the bands are then
// ignored.
void SlotsButtonLayer::showLivePrize(const engine::Vector<LiveRoomAllPrize*>& bands) {
    engine::Node* more = livePanel ? livePanel->getChildByTag(kMoreTag) : nullptr;
    if (!more) {
        return;
    }
    // A prize list already on show is taken away and not rebuilt.
    if (engine::Node* shown = more->getChildByTag(kPrizeListTag)) {
        more->removeChild(shown, true);
        return;
    }
    // Both lists occupy the same place, so the other one has to go first.
    more->removeChildByTag(kTopListTag);
    engine::Sprite* panel = addLiveListPanel(more, kPrizeListTag);
    const engine::Size size = panel->getContentSize();
    if (engine::Sprite* title = engine::Sprite::create("ic_live_allprize_title.png")) {
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        title->setPosition(size.width / 2, size.height - kTitleBelowTop);
        panel->addChild(title);
    }
    // This sprite is never added to a node; it only tells how wide a row's background is. Without
    // the picture the rows take the panel's full width.
    engine::Sprite* measure = engine::Sprite::create("di_live_allprize.png");
    const float rowWidth = measure ? measure->getContentSize().width : size.width;
    engine::ListView* list = engine::ListView::create();
    list->setDirection(engine::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    // The view is 7 * 75 = 525 points high, so an eighth band is reached by scrolling.
    list->setContentSize(engine::Size(rowWidth, kPrizeRowsShown * kPrizeRowHeight));
    list->setAnchorPoint(engine::Vec2(0.5f, 1));
    list->setPosition(engine::Vec2(size.width / 2, size.height - kListBelowTop));
    panel->addChild(list);
    for (const LiveRoomAllPrize* band : bands) {
        list->pushBackCustomItem(createLivePrizeItem(live_panel::bandText(band->rankStart, band->rankEnd),
                                                     band->prize, rowWidth, kPrizeRowHeight));
    }
}

// Builds one row: ranks at the left, coin from the middle, amount at the right. For a width of 400
// the ranks start at 5, the coin's left edge is at 200 and the amount ends at 395. A part that
// cannot be made is left out, and the row keeps its size, so the list's spacing holds.
engine::Layout* SlotsButtonLayer::createLivePrizeItem(const std::string& ranks, long long prize, float width,
                                                    float height) {
    engine::Layout* row = engine::Layout::create();
    row->setContentSize(engine::Size(width, height));
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (engine::Sprite* background = engine::Sprite::create("di_live_allprize.png")) {
        background->setAnchorPoint(engine::Vec2(0.5f, 0));
        background->setPosition(width / 2, 0);
        row->addChild(background);
    }
    if (engine::Label* text = whiteLabel(ranks)) {
        text->setAnchorPoint(engine::Vec2(0, 0.5f));
        text->setPosition(kRowTextInset, height / 2);
        row->addChild(text);
    }
    if (engine::Sprite* coin = engine::Sprite::create("ic_bonus_coin.png")) {
        coin->setAnchorPoint(engine::Vec2(0, 0.5f));
        coin->setPosition(width / 2, height / 2);
        coin->setScale(kCoinScale);
        row->addChild(coin);
    }
    if (engine::Label* amount = engine::Label::createWithBMFont("ft_live_yellow.fnt", Utils::toCustomFormatString(prize))) {
        // Anchored at its right end, a longer amount grows towards the coin and not out of the
        // row.
        amount->setAnchorPoint(engine::Vec2(1, 0.5f));
        amount->setPosition(width - kRowTextInset, height / 2);
        row->addChild(amount);
    }
    return row;
}

// The counterpart of showLivePrize for the leading players, with the same lookup, switch and
// removal of the other list. The cards stand directly on the panel and do not scroll.
void SlotsButtonLayer::showLiveTop(const engine::Vector<LivePlayerInfo*>& players) {
    engine::Node* more = livePanel ? livePanel->getChildByTag(kMoreTag) : nullptr;
    if (!more) {
        return;
    }
    if (engine::Node* shown = more->getChildByTag(kTopListTag)) {
        more->removeChild(shown, true);
        return;
    }
    more->removeChildByTag(kPrizeListTag);
    engine::Sprite* panel = addLiveListPanel(more, kTopListTag);
    const engine::Size size = panel->getContentSize();
    float index = 0;
    for (LivePlayerInfo* player : players) {
        engine::Sprite* card = createLiveTopItem(player);
        const float cardHeight = card->getContentSize().height;
        // The height left over by three cards is split into four equal gaps: above, between and
        // below them. With a panel of 600 and cards of 180 the gap is (600 - 540) / 4 = 15, and
        // the card tops lie at 585, 390 and 195, leaving 15 at the bottom. The divisor stays the
        // same with fewer players, so the cards keep their places from the top.
        const float gap = (size.height - kTopCardsInView * cardHeight) / (kTopCardsInView + 1);
        card->setPosition(size.width / 2, size.height - index * (cardHeight + gap) - gap);
        panel->addChild(card);
        ++index;
    }
}

// Makes one player's card and leaves the placing to showLiveTop, whose sums rely on the anchor set
// here, at the middle of the top edge.
engine::Sprite* SlotsButtonLayer::createLiveTopItem(LivePlayerInfo* player) {
    engine::Sprite* card = engine::Sprite::create("bg_live_top.png");
    if (!card) {
        card = engine::Sprite::create();
    }
    card->setAnchorPoint(engine::Vec2(0.5f, 1));
    if (engine::Label* name = engine::Label::createWithTTF(player->name, "arial.ttf", kNameFontSize)) {
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(kNameX, kNameY);
        card->addChild(name);
    }
    if (engine::Sprite* medal = engine::Sprite::create(live_panel::topMedalPicture(player->rank))) {
        medal->setPosition(card->getContentSize().width - kMedalFromRight, kMedalY);
        card->addChild(medal);
    }
    // updateAvatar is handed a sprite in every case: one with picture 0, or an empty one if that
    // cannot be made.
    engine::Sprite* avatar = engine::Sprite::create(LivePlayerInfo::avatarPicture(0));
    if (!avatar) {
        avatar = engine::Sprite::create();
    }
    player->updateAvatar(avatar);
    avatar->setAnchorPoint(engine::Vec2::ZERO);
    avatar->setPosition(kAvatarX, 0);
    card->addChild(avatar);
    if (engine::Label* points = whiteLabel(Utils::to_string(static_cast<long long>(player->points)))) {
        points->setAnchorPoint(engine::Vec2(0, 0.5f));
        points->setPosition(kScoreX, kPointsY);
        card->addChild(points);
    }
    // The prize goes through the same formatting as the amounts in the prize list, while the
    // points above are written as a plain number.
    if (engine::Label* prize = whiteLabel(Utils::toCustomFormatString(player->prize))) {
        prize->setAnchorPoint(engine::Vec2(0, 0.5f));
        prize->setPosition(kScoreX, kPrizeY);
        card->addChild(prize);
    }
    return card;
}

} // namespace slots_kelvo
