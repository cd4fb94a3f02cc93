// The live panel of a tournament machine: building it once its sheet has
// loaded, its one-second countdown, its refresh from the room record, the
// room information and the hand-over at the end of the tournament.
#include "play/SlotsButtonLayer.h"

#include "app/LoadingReplies.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "play/LivePanelRules.h"
#include "play/PlayScreenState.h"
#include "server/SlotsKelvoClient.h"
#include "state/LivePlayerInfo.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"
#include "state/ValueMapLookup.h"

#include <algorithm>
#include <limits>

namespace slots_kelvo {

namespace {

// The countdown moves a room from playing to time up by itself. The result state is only compared
// with in this code, never set by it.
constexpr int kLiveStatePlaying = 1;
constexpr int kLiveStateTimeUp = 2;
constexpr int kLiveStateResult = 0;
constexpr int kReplyOk = 200;
constexpr int kPanelZ = 13;
const char* const kCountdownKey = "live_countdown";
const char* const kMeArmatureFile = "bg_live_me_ani.ExportJson";
const char* const kMeArmature = "bg_live_me_ani";
const char* const kSheetTexture = "liveplay.pvr.ccz";
const char* const kSheet = "liveplay.plist";
const char* const kPlayerFont = "ft_liveplay_playerinfo.fnt";
const char* const kRowPicture = "bg_live_item.png";
const char* const kOwnRowPicture = "bg_live_item_me.png";
// What one tick of the countdown takes off, matching the one second it is scheduled at.
constexpr int64_t kStepMs = 1000;
constexpr float kSlideSeconds = 0.5f;
constexpr float kFlipSeconds = 0.3f;
// Offsets on the panel, from its top (or bottom) edge.
constexpr float kPanelAboveWindow = 100;
constexpr float kTimeBarBelowTop = 43;
constexpr float kCloseBelowCountdown = 45;
constexpr float kPrizePoolBelowTop = 115;
constexpr float kPrizePoolScale = 0.55f;
constexpr float kPlayersBelowTop = 178;
constexpr float kRowsBelowTop = 216;
constexpr float kMoreAboveBottom = 15;
// Inside a ranking row.
constexpr float kAvatarInset = 10;
constexpr float kBadgeInset = 3;
constexpr float kPointsX = 95;
constexpr float kPointsY = 20;
constexpr float kPointsScale = 0.8f;
constexpr int kRowCount = 3;
// fillLiveRow finds the parts of a row by these tags. The rank label is a child of the badge, not
// of the row, so it has to be looked up there.
constexpr int kAvatarTag = 115;
constexpr int kPointsTag = 116;
constexpr int kRankTag = 117;
constexpr int kBadgeTag = 118;
constexpr int kOwnAnimationTag = 119;

// A picture, or an empty sprite when it is missing, so that what it carries still shows.
engine::Sprite* pictureOrHolder(const char* picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Label* playerLabel(const std::string& text) { return engine::Label::createWithBMFont(kPlayerFont, text); }

// Most rows carry no mark: only one that does loses it.
void removeOwnMark(engine::Node* row) {
    if (engine::Node* mark = row->getChildByTag(kOwnAnimationTag)) {
        row->removeChild(mark, true);
    }
}

} // namespace

// Looked up afresh at each use rather than kept, as the theme may have no live room or there may
// be no theme; callers check for null.
LiveRoomInfo* SlotsButtonLayer::liveRoom() {
    SlotTheme* theme = PlayScreenState::theme;
    return theme ? theme->getLiveRoom() : nullptr;
}

// Ties each reply event to its method through one table, so a new reply needs only a line there.
void SlotsButtonLayer::listenToLiveReplies() {
    using Handler = void (SlotsButtonLayer::*)(engine::EventCustom*);
    const std::pair<const char*, Handler> replies[] = {
        {"getRoomInformationCB", &SlotsButtonLayer::onRoomInformation},
        {"getRoomAllPrizeCB", &SlotsButtonLayer::onRoomAllPrize},
        {"getRoomTop3CB", &SlotsButtonLayer::onRoomTop3},
    };
    for (const auto& [event, handler] : replies) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            engine::EventListenerCustom::create(event, [this, handler = handler](engine::EventCustom* e) {
                (this->*handler)(e);
            }),
            this);
    }
}

// Starts loading the panel's sheet and leaves the building to initLiveRoom. It does nothing when
// the panel is already there, which liveCloseButton tells, or when the tournament is not being
// played.
void SlotsButtonLayer::initLiveRoomAsync() {
    LiveRoomInfo* room = liveRoom();
    if (liveCloseButton || !room || room->liveState != kLiveStatePlaying) {
        return;
    }
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kMeArmatureFile);
    engine::Director::getInstance()->getTextureCache()->addImageAsync(
        kSheetTexture, [lifeline = liveLifeline](engine::Texture2D* texture) {
            // The sheet may arrive after the bar is gone, so the callback holds the lifeline
            // instead of this and stops when it gives null.
            SlotsButtonLayer* bar = *lifeline;
            if (!bar || PlayScreenState::quitting) {
                return;
            }
            if (texture) {
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, texture);
            }
            // Without the sheet the panel is still built from what pictures there are.
            bar->initLiveRoom();
        });
}

// Builds the panel, its rows and its countdown. The check on liveCloseButton is repeated here
// because two loads may have been started before the first one ended; the second must not build
// another panel.
void SlotsButtonLayer::initLiveRoom() {
    LiveRoomInfo* room = liveRoom();
    engine::Node* parent = lineLayer();
    if (liveCloseButton || !room) {
        return;
    }
    if (!parent) {
        engine::log("bar", "no line layer to hold the live panel");
        return;
    }
    auto* close =
        engine::MenuItemImage::create("bt_close_live_nor.png", "bt_close_live_hl.png", [this](engine::Ref*) {
            collapseLivePanel();
        });
    // The button doubles as the sign that the panel exists, so an empty item is kept when its
    // pictures are missing; with null here the panel would be built again.
    liveCloseButton = close ? static_cast<engine::MenuItem*>(close) : engine::MenuItem::create();
    liveCloseButton->setAnchorPoint(engine::Vec2(0, 0.5f));
    livePanel = pictureOrHolder("bg_live.png");
    livePanel->setAnchorPoint(engine::Vec2(0, 1));
    const float windowTop = PlayScreenState::reelWindowOrigin.y + 1.5f * PlayScreenState::symbolSize.height;
    // With the reel window's origin at 300, symbols 120 high and a close button 60 high, the
    // panel's top is at 300 + 180 - 30 + 100 = 550.
    livePanel->setPosition(0, windowTop - liveCloseButton->getContentSize().height / 2 + kPanelAboveWindow);
    parent->addChild(livePanel, kPanelZ);
    const engine::Size panel = livePanel->getContentSize();

    liveTimeBar = engine::ProgressTimer::create(pictureOrHolder("bg_live_prg_green.png"));
    liveTimeBar->setType(engine::ProgressTimer::Type::BAR);
    // The bar fills from left to right, and it shows the time gone by, not the time left.
    liveTimeBar->setMidpoint(engine::Vec2(0, 0));
    liveTimeBar->setBarChangeRate(engine::Vec2(1, 0));
    liveTimeBar->setPosition(panel.width / 2, panel.height - kTimeBarBelowTop);
    livePanel->addChild(liveTimeBar);
    liveCountdownLabel = engine::Label::createWithBMFont("ft_liveplay_countdown.fnt", "00:00:00");
    liveCountdownLabel->setPosition(panel.width / 2, liveTimeBar->getPositionY());
    livePanel->addChild(liveCountdownLabel);
    // Its left edge lies on the panel's right edge, so the button sticks out beside the panel, 88
    // below its top.
    liveCloseButton->setPosition(panel.width, liveCountdownLabel->getPositionY() - kCloseBelowCountdown);
    livePrizePoolLabel =
        engine::Label::createWithBMFont("ft_livepage_prizepool.fnt", Utils::toCustomFormatString(room->prizePool));
    livePrizePoolLabel->setPosition(panel.width / 2, panel.height - kPrizePoolBelowTop);
    livePrizePoolLabel->setScale(kPrizePoolScale);
    livePanel->addChild(livePrizePoolLabel);
    livePlayerCountLabel = playerLabel(Utils::toStringWithComma(room->playerNumber));
    livePlayerCountLabel->setPosition(panel.width / 2, panel.height - kPlayersBelowTop);
    livePanel->addChild(livePlayerCountLabel);
    // Has to come after the prize pool and player count labels are made: it ends in
    // updateLiveRoomInfo, which writes to both without a check.
    initLivePlayerInfo();
    engine::Menu* menu = engine::Menu::create({liveCloseButton});
    // This button may be missing, and the panel then goes without it.
    if (auto* more = engine::MenuItemImage::create("bt_live_more_nor.png", "bt_live_more_hl.png",
                                                   [this](engine::Ref*) { showMoreLive(); })) {
        liveMoreButton = more;
        more->setAnchorPoint(engine::Vec2(0.5f, 0));
        more->setPosition(panel.width / 2, kMoreAboveBottom);
        menu->addChild(more);
    }
    menu->setPosition(engine::Vec2::ZERO);
    livePanel->addChild(menu);

    if (!isScheduled(kCountdownKey)) {
        schedule([this](float dt) { updateLiveCountdown(dt); }, 1.0f, kCountdownKey);
    }
    // Run at once so the label and the bar do not keep their starting look for the first second.
    // It counts as a step: a room with 60000 ms left starts at 59000.
    updateLiveCountdown(0);
}

// Makes the empty ranking rows once; later updates only change what they hold. Their order in
// livePlayerRows matches the places in the room's player list.
void SlotsButtonLayer::initLivePlayerInfo() {
    const engine::Size panel = livePanel->getContentSize();
    const float top = panel.height - kRowsBelowTop;
    for (int i = 0; i < kRowCount; ++i) {
        engine::Sprite* row = pictureOrHolder(kRowPicture);
        const engine::Size size = row->getContentSize();
        // The rows are stacked without gaps. In a panel 400 high with rows 60 high, top is 184 and
        // the rows' middles are at 154, 94 and 34.
        row->setPosition(panel.width / 2, top - size.height / 2 - static_cast<float>(i) * size.height);
        livePanel->addChild(row);
        engine::Sprite* avatar = pictureOrHolder(LivePlayerInfo::avatarPicture(0).c_str());
        avatar->setAnchorPoint(engine::Vec2(0, 1));
        avatar->setPosition(kAvatarInset, size.height - kAvatarInset);
        engine::Sprite* badge = pictureOrHolder("bg_live_rank.png");
        badge->setAnchorPoint(engine::Vec2(1, 1));
        badge->setPosition(size.width - kBadgeInset, size.height - kBadgeInset);
        engine::Label* rank = playerLabel("");
        rank->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(rank, 0, kRankTag);
        engine::Label* points = playerLabel("");
        points->setScale(kPointsScale);
        points->setAnchorPoint(engine::Vec2(0, 0.5f));
        points->setPosition(kPointsX, kPointsY);
        row->addChild(points, 0, kPointsTag);
        row->addChild(avatar, 0, kAvatarTag);
        row->addChild(badge, 0, kBadgeTag);
        livePlayerRows.pushBack(row);
    }
    updateLiveRoomInfo();
}

// Brings the panel and the strip up to the room record. The rows flip only when the player's own
// rank differs from the one last shown; otherwise they are refilled in place, so regular refreshes
// do not keep the panel moving.
void SlotsButtonLayer::updateLiveRoomInfo(const engine::NotificationPayload&) {
    LiveRoomInfo* room = liveRoom();
    if (!liveCloseButton || !room || PlayScreenState::quitting) {
        return;
    }
    // Stays 0 when the player is not in the list, so entering or leaving it counts as a change of
    // rank.
    int ownRank = 0;
    for (const LivePlayerInfo* player : room->players) {
        if (player->me) {
            ownRank = player->rank;
        }
    }
    const bool changed = ownRank != liveShownRank;
    liveShownRank = ownRank;
    updateMiniLiveRoom();
    livePrizePoolLabel->setString(Utils::toCustomFormatString(room->prizePool));
    livePlayerCountLabel->setString(Utils::toStringWithComma(room->playerNumber));
    for (size_t i = 0; i < livePlayerRows.size(); ++i) {
        engine::Sprite* row = livePlayerRows.at(i);
        LivePlayerInfo* player = room->players.at(i);
        // A place without a player hides its row, which is shown again once someone takes that
        // place.
        row->setVisible(player != nullptr);
        // The mark goes at once, even if the row is about to flip; fillLiveRow puts it back if the
        // row still belongs to the player.
        removeOwnMark(row);
        if (!player) {
            continue;
        }
        if (!changed) {
            fillLiveRow(row, player);
            continue;
        }
        // The row flips over while its content changes, to the player at its
        // place when the flip turns (a reply meanwhile may have moved them).
        row->stopAllActions();
        // The row shrinks to no height in 0.3 s, is refilled while it cannot be seen and grows
        // back in another 0.3 s. Any flip still running was stopped just before, so that two of
        // them do not pull on the same scale.
        row->runAction(engine::Sequence::create(engine::ScaleTo::create(kFlipSeconds, 1, 0, 1),
                                                engine::CallFunc::create([this, row, i] {
                                                    // The room is asked for again because it may be gone
                                                    // by the time the flip turns; the row then keeps its
                                                    // old content.
                                                    LiveRoomInfo* now = liveRoom();
                                                    if (LivePlayerInfo* shown = now ? now->players.at(i) : nullptr) {
                                                        fillLiveRow(row, shown);
                                                    }
                                                }),
                                                engine::ScaleTo::create(kFlipSeconds, 1, 1, 1)));
    }
    // Counts the refresh interval from this update, so fresh data puts off the next request.
    room->lastRefreshTime = Utils::nowInMilli();
}

// Writes one player into a row, finding each part by tag and skipping a part that is not there. It
// runs either directly or in the middle of a flip, so it relies only on the row and the current
// room.
void SlotsButtonLayer::fillLiveRow(engine::Sprite* row, LivePlayerInfo* player) {
    LiveRoomInfo* room = liveRoom();
    const int32_t prizeRankEnd = room ? room->prizeRankEnd : 0;
    player->updateAvatar(dynamic_cast<engine::Sprite*>(row->getChildByTag(kAvatarTag)));
    row->setTexture(player->me ? kOwnRowPicture : kRowPicture);
    // The player's own row without points is a case of its own, passed to both the badge's picture
    // and the rule for showing its number.
    const bool ownWithoutPoints = player->me && player->points == 0;
    if (auto* badge = dynamic_cast<engine::Sprite*>(row->getChildByTag(kBadgeTag))) {
        badge->setTexture(live_panel::rankBadgePicture(player->rank, prizeRankEnd, ownWithoutPoints));
        if (auto* rank = dynamic_cast<engine::Label*>(badge->getChildByTag(kRankTag))) {
            rank->setVisible(live_panel::rankNumberShown(player->rank, ownWithoutPoints));
            rank->setString(Utils::to_string(player->rank));
        }
    }
    if (player->me) {
        // Removing first keeps a row from carrying two marks when it is filled again for the same
        // player.
        removeOwnMark(row);
        if (engine::Armature* mark = engine::Armature::create(kMeArmature)) {
            mark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            mark->setPosition(row->getContentSize().width / 2, row->getContentSize().height / 2);
            row->addChild(mark, 0, kOwnAnimationTag);
            mark->getAnimation()->play(kMeArmature);
        }
    }
    if (auto* points = dynamic_cast<engine::Label*>(row->getChildByTag(kPointsTag))) {
        points->setString(Utils::toStringWithComma(player->points));
    }
}

// One tick: takes a second off, shows it, ends the tournament at zero and asks for fresh room
// information when that is due.
void SlotsButtonLayer::updateLiveCountdown(float) {
    LiveRoomInfo* room = liveRoom();
    if (!room || PlayScreenState::quitting) {
        return;
    }
    // The subtraction is done in 64 bits and held at the lowest 32-bit value, so a time already
    // near that limit neither overflows nor wraps to a positive one when stored back.
    const int64_t left = std::max<int64_t>(static_cast<int64_t>(room->leftTimeToEnd) - kStepMs,
                                           std::numeric_limits<int32_t>::min());
    room->leftTimeToEnd = static_cast<int32_t>(left);
    if (liveCountdownLabel) {
        liveCountdownLabel->setString(live_panel::countdownText(left));
    }
    if (left <= 0) {
        unschedule(kCountdownKey);
        // Only a room still in play is moved to time up, so a tick after the end does not hand the
        // tournament over twice.
        if (room->liveState == kLiveStatePlaying) {
            room->liveState = kLiveStateTimeUp;
            endLiveIfNeed();
        }
    }
    const int percentLeft = live_panel::timeLeftPercent(left, room->duration);
    if (liveTimeBar) {
        liveTimeBar->getSprite()->setTexture(live_panel::timeBarPicture(left, percentLeft));
        // With 25 percent of the time left the bar stands at 75.
        liveTimeBar->setPercentage(static_cast<float>(100 - percentLeft));
    }
    const int32_t now = Utils::nowInMilli();
    if (live_panel::refreshDue(now, room->lastRefreshTime, room->refreshInterval)) {
        // Noted when the request is sent, not when the reply comes, so that the next ticks do not
        // send it again while the reply is on its way.
        room->lastRefreshTime = now;
        SlotsKelvoClient::getInstance()->getRoomInformation();
    }
}

// Feeds a good reply into the room record and then redraws from that record. Any other reply
// changes nothing, and the countdown asks again after the next interval.
void SlotsButtonLayer::onRoomInformation(engine::EventCustom* event) {
    LiveRoomInfo* room = liveRoom();
    if (!room || replyCode(event) != kReplyOk) {
        return;
    }
    const ValueMap& reply = replyMap(event);
    // A reply whose parts are of another kind leaves what they would feed.
    if (const Value* map = findValue(reply, "room"); map && map->getType() == Value::Type::MAP) {
        LiveRoomInfo::parseRoomInfo(map->asValueMap(), room, false);
    }
    if (const Value* users = findValue(reply, "users"); users && users->getType() == Value::Type::VECTOR) {
        LiveRoomInfo::parseRoomPlayerInfo(users->asValueVector(), room);
    }
    updateLiveRoomInfo();
}

// endLiveIfNeed does nothing during a spin, so an end that was passed over then can still be taken
// up through this call.
void SlotsButtonLayer::onLiveRoomBalance(const engine::NotificationPayload&) { endLiveIfNeed(); }

// Returns true when it has posted the message for the end of the tournament, and false without a
// room, during a spin or while the room is still in play. Time up only brings up the loading
// screen; the end dialog waits for the result state.
bool SlotsButtonLayer::endLiveIfNeed() {
    LiveRoomInfo* room = liveRoom();
    if (!room || PlayScreenState::spinState != 0) {
        return false;
    }
    if (room->liveState == kLiveStateTimeUp) {
        post("MSG_SHOW_LOADING");
        return true;
    }
    if (room->liveState == kLiveStateResult) {
        post("MSG_SHOW_LIVE_END_DLG");
        return true;
    }
    return false;
}

void SlotsButtonLayer::collapseLivePanel() {
    if (!livePanel) {
        return;
    }
    hideLiveMore();
    // The strip must be made and visible before it is updated, because updateMiniLiveRoom skips a
    // missing or hidden one.
    showMiniLiveRoom();
    updateMiniLiveRoom();
    livePanel->stopAllActions();
    // The panel slides left by its full width and is hidden only once it is out of view.
    livePanel->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds,
                               engine::Vec2(-livePanel->getContentSize().width, livePanel->getPositionY())),
        engine::Hide::create()));
}

void SlotsButtonLayer::expandLivePanel() {
    if (!livePanel) {
        return;
    }
    // A finished collapse left the panel hidden, so it is shown before it slides back in.
    livePanel->setVisible(true);
    if (liveMiniPanel) {
        liveMiniPanel->setVisible(false);
    }
    // Also drops the hide that ends a collapse still under way; otherwise the reopened panel could
    // vanish.
    livePanel->stopAllActions();
    livePanel->runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0, livePanel->getPositionY())));
}

} // namespace slots_kelvo
