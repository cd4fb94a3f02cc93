// The tournament scene's room list: a tile per room, polled every 5 s and
// counted down every second, and the tap that joins a room and enters its
// machine.
#include "live/LiveLayer.h"

#include "app/LoadingReplies.h"
#include "core/Retained.h"
#include "core/Utils.h"
#include "dialogs/DownloadThemeDlg.h"
#include "dialogs/LiveFullDlg.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationPayload.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Layout.h"
#include "live/LiveRoomTile.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/MachineAccess.h"
#include "server/SlotsKelvoClient.h"
#include "state/LiveRoomInfo.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

// Timer names. Each is tested with isScheduled before scheduling, so running the setup again
// starts no second timer.
const char* const kPollKey = "list_room";
const char* const kCountdownKey = "room_countdown";
const char* const kTilePicture = "bg_live_theme.png";
const char* const kNoRoomPicture = "ic_live_no_room.png";
const char* const kMachineSheet = "kelvos.plist";
const char* const kLabelFont = "arial.ttf";
constexpr float kLabelSize = 36;
constexpr float kStartsInSize = 56;
// What the scene passes every tile as its margin above and below.
constexpr float kTileMargin = 70;
constexpr float kNoRoomBelowCentre = 50;
constexpr int kTilesAcross = 3;
// currentPage holds this from gotoTheme on. List replies and further gotoTheme calls then do
// nothing.
constexpr int kLeaving = -2;
constexpr int kReplyOk = 200;
constexpr int kJoined = 200;
// A join answered with this code opens the machine just as a fresh join does.
constexpr int kJoinedAlready = 511;
constexpr int kOfferZ = 16;
// Tile children, by tag.
enum TileTag {
    MACHINE = 101,
    PRIZE_CAPTION = 102,
    PRIZE = 103,
    COIN = 104,
    PLAYERS_CAPTION = 105,
    PLAYERS = 106,
    TIME_CAPTION = 107,
    TIME_LEFT = 108,
    STARTS_CAPTION = 109,
    STARTS_IN = 110,
    OPEN_SOON = 111,
    MAINTENANCE = 112,
    BUTTON = 113,
    // This label is a child of the button, not of the tile, so it has to be looked up through
    // BUTTON.
    BUTTON_TEXT = 114,
};
// Tile layout: x of the left column, heights above the bottom margin.
constexpr float kColumnX = 76;
constexpr float kValueX = 75;
constexpr float kPrizeValueX = 160;
constexpr float kHonorY = 470;
constexpr float kMachineY = 450;
constexpr float kPrizeCaptionY = 430;
constexpr float kPrizeY = 372;
constexpr float kPlayersCaptionY = 310;
constexpr float kPlayersY = 248;
constexpr float kTimeCaptionY = 192;
constexpr float kTimeLeftY = 144;
constexpr float kButtonTextBelowMiddle = 18;
constexpr float kStartsInGap = 30;
constexpr float kCoinScale = 0.5f;
constexpr float kPlayersScale = 1.2f;
constexpr float kTimeLeftScale = 0.4f;
constexpr float kMachineScale = 2;
constexpr int kHonorZ = 4;

// Measures the tile picture with a sprite that is added to no node. If the picture cannot be
// loaded the size is zero, and spacing is then computed from width 0.
engine::Size tileSize() {
    engine::Sprite* measure = engine::Sprite::create(kTilePicture);
    return measure ? measure->getContentSize() : engine::Size();
}

// Adds a child under its tag, by which the update code finds it again. A null child is skipped, so
// a picture that fails to load costs the tile that part alone; showChild, setText and shown accept
// the gap too.
void place(engine::Node* parent, engine::Node* child, int tag, const engine::Vec2& anchor, const engine::Vec2& at) {
    if (!child) {
        return;
    }
    child->setAnchorPoint(anchor);
    child->setPosition(at);
    parent->addChild(child, 0, tag);
}

engine::Label* caption(const char* text, float size) { return engine::Label::createWithTTF(text, kLabelFont, size); }

void showChild(engine::Node* tile, int tag, bool shown) {
    if (engine::Node* child = tile->getChildByTag(tag)) {
        child->setVisible(shown);
    }
}

void setText(engine::Node* parent, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(parent ? parent->getChildByTag(tag) : nullptr)) {
        label->setString(text);
    }
}

// Reads the child's own visible flag, which updateLiveItem sets through showChild. A missing child
// counts as hidden.
bool shown(engine::Node* tile, int tag) {
    engine::Node* child = tile->getChildByTag(tag);
    return child && child->isVisible();
}

} // namespace

// Builds the page once and returns at once on later calls. tourPage marks it as built, and
// roomList is created in the same run, so code that finds tourPage set can use roomList.
void LiveLayer::initTourIfNeed() {
    if (tourPage) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    tourPage = engine::Layout::create();
    tourPage->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tourPage->setContentSize(visible);
    tourPage->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(tourPage, PAGE_Z);
    noRoomPicture = engine::Sprite::create(kNoRoomPicture);
    if (noRoomPicture) {
        noRoomPicture->setPosition(visible.width / 2, visible.height / 2 - kNoRoomBelowCentre);
        // Stays hidden until a list reply has shown that there are no rooms.
        noRoomPicture->setVisible(false);
        tourPage->addChild(noRoomPicture);
    }
    const engine::Size tile = tileSize();
    // The list moves down by half the tab's height, or stays centred when there is no tab.
    const float tabHeight = tourTab ? tourTab->getContentSize().height : 0;
    roomList = engine::ListView::create();
    roomList->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    roomList->setTouchEnabled(true);
    roomList->setBounceEnabled(true);
    roomList->setContentSize(visible);
    roomList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    roomList->setPosition(engine::Vec2(visible.width / 2, visible.height / 2 - tabHeight / 2));
    // Three tiles leave four equal gaps. With 1000 visible and tiles 280 wide, the margin is (1000
    // - 840) / 4 = 40.
    roomList->setItemsMargin((visible.width - kTilesAcross * tile.width) / (kTilesAcross + 1));
    roomList->setGravity(engine::ListView::Gravity::CENTER_VERTICAL);
    roomList->addEventListener(
        [this](engine::Ref* list, engine::ListView::EventType type) { selectedItemEvent(list, type); });
    tourPage->addChild(roomList);
    // A spacer has no width, but the list puts its margin beside it as beside a tile. One at each
    // end therefore gives the outer tiles the same gap from the edge as from each other. It also
    // shifts the indexes: room i is item i + 1.
    auto spacer = [&] {
        engine::Layout* gap = engine::Layout::create();
        gap->setContentSize(engine::Size(0, roomList->getContentSize().height));
        return gap;
    };
    roomList->pushBackCustomItem(spacer());
    for (size_t i = 0; i < rooms.size(); ++i) {
        roomList->pushBackCustomItem(createLiveItem(tile.width, tile.height, kTileMargin));
    }
    roomList->pushBackCustomItem(spacer());
    // False, because no reply may have come yet: an empty list here must not show the no-room
    // picture.
    updateLiveItems(false);
    if (!isScheduled(kCountdownKey)) {
        schedule([this](float dt) { updateCountdown(dt); }, COUNTDOWN_INTERVAL, kCountdownKey);
    }
}

// Builds a tile with the parts of all its states on it, several at the same place; updateLiveItem
// then shows those that fit the room. Heights count from m, the margin below the picture: with m =
// 70 the prize caption sits at 70 + 430 = 500. Texts that depend on the room start empty.
engine::Layout* LiveLayer::createLiveItem(float w, float h, float m) {
    engine::Layout* tile = engine::Layout::create();
    tile->setAnchorPoint(engine::Vec2(1, 0.5f));
    tile->setContentSize(engine::Size(w, h + 2 * m));
    tile->setBackGroundImage(kTilePicture);
    tile->setTouchEnabled(true);
    const float middle = (h + 2 * m) / 2;
    const engine::Vec2 centre(0.5f, 0.5f);
    const engine::Vec2 left(0, 0.5f);
    const engine::Vec2 bottom(0.5f, 0);
    const engine::Vec2 top(0.5f, 1);
    if (engine::Sprite* honor = engine::Sprite::create("ic_live_honor.png")) {
        honor->setAnchorPoint(bottom);
        honor->setPosition(w / 2, m + kHonorY);
        // The machine picture below is centred on the same column and starts 20 lower, so the two
        // overlap; the higher z keeps this one in front. It has no tag because no update touches
        // it.
        tile->addChild(honor, kHonorZ);
    }
    place(tile, engine::Sprite::create("ic_live_unkonw.png"), MACHINE, bottom, {w / 2, m + kMachineY});
    place(tile, caption("Prize Pool:", kLabelSize), PRIZE_CAPTION, left, {kColumnX, m + kPrizeCaptionY});
    if (engine::Sprite* coin = engine::Sprite::create("ic_bonus_coin.png")) {
        coin->setScale(kCoinScale);
        place(tile, coin, COIN, left, {kColumnX, m + kPrizeY});
    }
    place(tile, engine::Label::createWithBMFont("ft_livepage_prizepool.fnt", ""), PRIZE, left,
          {kPrizeValueX, m + kPrizeY});
    place(tile, caption("Players:", kLabelSize), PLAYERS_CAPTION, left, {kColumnX, m + kPlayersCaptionY});
    engine::Label* players = engine::Label::createWithBMFont("ft_live_white.fnt", "");
    players->setScale(kPlayersScale);
    place(tile, players, PLAYERS, left, {kValueX, m + kPlayersY});
    place(tile, caption("Time Left:", kLabelSize), TIME_CAPTION, left, {kColumnX, m + kTimeCaptionY});
    engine::Label* timeLeft = engine::Label::createWithBMFont("ft_livepage_countdown.fnt", "");
    timeLeft->setScale(kTimeLeftScale);
    place(tile, timeLeft, TIME_LEFT, left, {kValueX, m + kTimeLeftY});
    engine::Sprite* button = engine::Sprite::create("ic_live_theme_nor.png");
    if (!button) {
        // An empty sprite stands in, since the button is measured next, carries the text label and
        // gets its texture from updateLiveItem.
        button = engine::Sprite::create();
    }
    place(tile, button, BUTTON, centre, {w / 2, m});
    const engine::Size buttonSize = button->getContentSize();
    place(button, engine::Label::createWithBMFont("ft_collect.fnt", ""), BUTTON_TEXT, centre,
          {buttonSize.width / 2, buttonSize.height / 2 - kButtonTextBelowMiddle});
    // Kept in a variable because the countdown hangs below it: with a caption 60 high, its top is
    // at middle - 60 - 30.
    engine::Label* startsCaption = caption("Start in:", kStartsInSize);
    place(tile, startsCaption, STARTS_CAPTION, top, {w / 2, middle});
    place(tile, engine::Label::createWithBMFont("ft_livepage_countdown.fnt", ""), STARTS_IN, top,
          {w / 2, middle - startsCaption->getContentSize().height - kStartsInGap});
    place(tile, engine::Sprite::create("ic_live_room_opensoon.png"), OPEN_SOON, engine::Vec2(0.5f, 0.8f),
          {w / 2, middle});
    place(tile, engine::Sprite::create("ic_live_room_maintenance.png"), MAINTENANCE, centre, {w / 2, middle});
    return tile;
}

// Brings a tile into line with its room: machine picture, visible sections, texts, then the
// button. It also sets room->playable, which selectedItemEvent relies on, so a room's taps follow
// the last update of its tile. A null tile or room is ignored.
void LiveLayer::updateLiveItem(engine::Layout* tile, LiveRoomInfo* room) {
    if (!tile || !room) {
        return;
    }
    if (auto* machine = dynamic_cast<engine::Sprite*>(tile->getChildByTag(MACHINE))) {
        if (room->tag.empty()) {
            machine->setTexture("ic_live_unkonw.png");
        } else {
            machine->setTexture("ic_" + room->tag + ".png");
            machine->setScale(kMachineScale);
        }
    }
    // Null when the tag matches no machine in the catalogue; buttonFor then gives the disabled
    // button, and canOpenMachine is not called.
    SlotTheme* theme = SlotsController::getInstance()->getThemeByTag(room->tag);
    const live_tile::Sections sections = live_tile::sectionsFor(room->status, room->leftTimeToStart);
    for (int tag : {PRIZE_CAPTION, COIN, PRIZE, PLAYERS_CAPTION, PLAYERS, TIME_CAPTION, TIME_LEFT}) {
        showChild(tile, tag, sections.details);
    }
    showChild(tile, OPEN_SOON, sections.openSoon);
    showChild(tile, STARTS_CAPTION, sections.startsIn);
    showChild(tile, STARTS_IN, sections.startsIn);
    showChild(tile, MAINTENANCE, sections.maintenance);
    if (sections.startsIn) {
        setText(tile, STARTS_IN, live_tile::startText(room->leftTimeToStart));
    }
    setText(tile, PRIZE, Utils::toCustomFormatString(room->prizePool));
    setText(tile, PLAYERS, Utils::toStringWithComma(room->playerNumber));

    const Me* me = SlotsController::getInstance()->getMe();
    // With no player record the level is 0, below MIN_LEVEL, so an open room shows as locked.
    const auto level = static_cast<uint32_t>(me ? me->xpLevel : 0);
    const live_tile::Button look =
        live_tile::buttonFor(room->status, theme, level, theme && canOpenMachine(*theme));
    // No picture means the status asks for no change, so this returns before playable is
    // overwritten.
    if (!look.picture) {
        return;
    }
    // Set ahead of the button lookup, so the tap rule is right even on a tile without a button
    // sprite.
    room->playable = look.playable;
    auto* button = dynamic_cast<engine::Sprite*>(tile->getChildByTag(BUTTON));
    if (!button) {
        return;
    }
    button->setTexture(look.picture);
    showChild(button, BUTTON_TEXT, look.levelShown);
    if (look.levelShown) {
        setText(button, BUTTON_TEXT, look.level);
        button->getChildByTag(BUTTON_TEXT)->setScale(look.levelScale);
    }
}

// Makes the number of tiles match the rooms, then updates each one. showEmpty says whether having
// no rooms is an answer to show or just means that none are known yet.
void LiveLayer::updateLiveItems(bool showEmpty) {
    if (!tourPage) {
        return;
    }
    const size_t n = rooms.size();
    if (showEmpty && n == 0) {
        if (noRoomPicture) {
            noRoomPicture->setVisible(true);
        }
        // The old tiles stay in the hidden list; the next call that gets past this branch adds or
        // removes the difference.
        roomList->setVisible(false);
        return;
    }
    if (noRoomPicture) {
        noRoomPicture->setVisible(false);
    }
    roomList->setVisible(true);
    // The first and the last item are spacers.
    const size_t tiles = roomList->getItems().size() - 2;
    if (n < tiles) {
        for (size_t i = n; i < tiles; ++i) {
            // Size - 2 is the last tile, just before the closing spacer. Going from 5 tiles to 3,
            // the 7 items lose index 5, then index 4.
            roomList->removeItem(static_cast<int>(roomList->getItems().size()) - 2);
        }
    } else if (n > tiles) {
        const engine::Size tile = tileSize();
        // The closing spacer comes off first and a new one goes on last, so the added tiles end up
        // between the two spacers.
        roomList->removeLastItem();
        for (size_t i = tiles; i < n; ++i) {
            roomList->pushBackCustomItem(createLiveItem(tile.width, tile.height, kTileMargin));
        }
        engine::Layout* spacer = engine::Layout::create();
        spacer->setContentSize(engine::Size(0, roomList->getContentSize().height));
        roomList->pushBackCustomItem(spacer);
    }
    for (size_t i = 0; i < n; ++i) {
        updateLiveItem(dynamic_cast<engine::Layout*>(roomList->getItem(static_cast<int>(i) + 1)), rooms.at(i));
    }
}

// Sends one list request at a time and starts the repeating timer on the first call. While a
// request is pending, each poll only counts; when the count reaches POLLS_BEFORE_GIVING_UP it asks
// again. With a limit of 3, two polls would be skipped and the third would send.
void LiveLayer::listRoom(float) {
    if (listRequestPending) {
        // A request the server never answered does not stop the polling for good.
        if (++pollsWithoutReply < POLLS_BEFORE_GIVING_UP) {
            return;
        }
        engine::log("live", "the room list was not answered: asking again");
    }
    listRequestPending = true;
    pollsWithoutReply = 0;
    SlotsKelvoClient::getInstance()->listRooms();
    if (!isScheduled(kPollKey)) {
        schedule([this](float dt) { listRoom(dt); }, LIST_ROOM_INTERVAL, kPollKey);
    }
}

// Takes the server's list into rooms. The same number of rooms is updated in place, by position,
// which keeps the LiveRoomInfo objects; a different number rebuilds them all. A failed reply
// leaves the rooms as they were.
void LiveLayer::onListRoom(engine::EventCustom* event) {
    if (currentPage == kLeaving) {
        return;
    }
    if (replyCode(event) == kReplyOk) {
        const Value* list = findValue(replyMap(event), "rooms");
        // A missing or wrongly typed "rooms" reads as an empty list. It is static so that the
        // reference below has something lasting to bind to.
        static const ValueVector kNone;
        const ValueVector& replyRooms =
            list && list->getType() == Value::Type::VECTOR ? list->asValueVector() : kNone;
        if (replyRooms.size() != rooms.size()) {
            rooms.clear();
        }
        if (rooms.empty()) {
            for (const Value& map : replyRooms) {
                LiveRoomInfo* room = LiveRoomInfo::parseRoomInfo(map.asValueMap(), nullptr, true);
                rooms.pushBack(room);
                // The vector holds its own reference, so the one that came with the new object is
                // given up here.
                room->release();
            }
            if (startPage == LIVE_PAGE_HISTORY) {
                hideLoading();
                updateLiveItems(true);
            } else if (loadingSteps < 3) {
                onLoadingEnd(0);
            } else {
                updateLiveItems(true);
            }
        } else {
            for (size_t i = 0; i < replyRooms.size(); ++i) {
                LiveRoomInfo::parseRoomInfo(replyRooms[i].asValueMap(), rooms.at(i), false);
            }
            updateLiveItems(true);
        }
    }
    // Cleared for failed replies as well, so that the next poll asks again.
    listRequestPending = false;
    pollsWithoutReply = 0;
}

// Runs once a second over all rooms, also while there is no tile to show them on, so the times
// stay right.
void LiveLayer::updateCountdown(float) {
    for (size_t i = 0; i < rooms.size(); ++i) {
        LiveRoomInfo* room = rooms.at(i);
        auto* tile = roomList ? dynamic_cast<engine::Layout*>(roomList->getItem(static_cast<int>(i) + 1)) : nullptr;
        // The step comes before the texts because it can change which sections show. With 1000 ms
        // left and 30000 to the start, the room turns to BETWEEN, the tile is updated, and the
        // start text reads "29s".
        if (live_tile::stepCountdowns(*room)) {
            updateLiveItem(tile, room);
        }
        if (!tile) {
            continue;
        }
        if (shown(tile, TIME_LEFT)) {
            setText(tile, TIME_LEFT, Utils::toCountdownString(room->leftTimeToEnd, true));
        }
        if (shown(tile, STARTS_IN)) {
            setText(tile, STARTS_IN, live_tile::startText(room->leftTimeToStart));
        }
    }
}

// Takes the time spent away, in milliseconds, off each room's time left: 90000 with 60000 away
// leaves 30000. A negative value counts as 0, so it cannot lengthen a tournament. The subtraction
// is done in 64 bits and held at 0 before narrowing.
void LiveLayer::onAppResume(const engine::NotificationPayload& away) {
    const long long ms = std::max(0LL, away.asLongLong());
    for (LiveRoomInfo* room : rooms) {
        room->leftTimeToEnd = static_cast<int32_t>(std::max(0LL, room->leftTimeToEnd - ms));
    }
}

// Starts a join when the touch on a tile ends. A set joiningRoom means a join is still waiting for
// its reply, and further taps are ignored until then.
void LiveLayer::selectedItemEvent(engine::Ref*, engine::ListView::EventType type) {
    if (type != engine::ListView::EventType::ON_SELECTED_ITEM_END || !roomList || joiningRoom) {
        return;
    }
    // Item 0 is the leading spacer, so item 1 is room 0 and the spacer itself gives -1.
    const int index = roomList->getCurSelectedIndex() - 1;
    LiveRoomInfo* room = index >= 0 ? rooms.at(static_cast<size_t>(index)) : nullptr;
    // The status is tested besides playable because some statuses leave playable as it was before.
    if (!room || !room->playable || !room->theme || room->status != live_tile::OPEN) {
        return;
    }
    showLoading();
    // Holds a reference, since a list reply that changes the number of rooms clears the vector
    // while the join is under way.
    engine::retainInto(joiningRoom, room);
    SlotsKelvoClient::getInstance()->joinRoom(room->id);
}

// Ends the join begun in selectedItemEvent. The reference taken there passes to the local room and
// is released on the last line, so each path below has to reach it.
void LiveLayer::onJoinRoom(engine::EventCustom* event) {
    LiveRoomInfo* room = joiningRoom;
    if (!room) {
        return;
    }
    // Cleared first, so that whatever the outcome, the next tap can start another join.
    joiningRoom = nullptr;
    hideLoading();
    const int code = replyCode(event);
    if ((code == kJoined || code == kJoinedAlready) && room->theme) {
        room->joined = true;
        SlotTheme* theme = room->theme;
        if (!theme->needDownload() && !theme->needUpgrade()) {
            // The dialog outlives this call and its release, so the callback keeps its own
            // reference to the room until the machine can be entered.
            gotoTheme(room);
        } else if (DownloadThemeDlg* offer = DownloadThemeDlg::create(theme->getKelvoBgStr().c_str(),
                                                                     [this, held = retained(room)] {
                                                                         gotoTheme(held.get());
                                                                     })) {
            addChild(offer, kOfferZ);
        }
    } else if (NoticeDlg* refused = createRoomRefusedDlg(code, nullptr)) {
        // Full (514) or refused for any other reason: the player reads why.
        addChild(refused, DIALOG_Z);
    }
    room->release();
}

// Leaves the tournament for the room's machine. The room is set on the theme before loadTheme gets
// it, and the scenes above the root are popped before the machine loads.
void LiveLayer::gotoTheme(LiveRoomInfo* room) {
    if (!room || !room->theme || currentPage == kLeaving) {
        return;
    }
    // Set before the scene goes, so that a late list reply or a second call finds the layer
    // leaving and stops.
    currentPage = kLeaving;
    room->theme->setLiveRoom(room);
    engine::Director::getInstance()->popToRootScene();
    LobbyMainLayer::loadTheme(room->theme);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kMachineSheet);
}

// Drops the page's pictures from the caches. The names must match those that the page and its
// tiles load by, so a picture renamed there has to be renamed here.
void LiveLayer::unloadTourRes() {
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    for (const std::string& name : {backgroundName, std::string(kNoRoomPicture), std::string("ic_live_room_opensoon.png"),
                                    std::string("ic_live_room_maintenance.png")}) {
        textures->removeTextureForKey(name);
    }
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("livepage.plist");
}

} // namespace slots_kelvo
