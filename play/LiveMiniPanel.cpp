// The live panel's collapsed strip: a narrow bar whose top part marks the
// prize ranks, on which the player's avatar climbs by rank.
#include "play/SlotsButtonLayer.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/ProgressTimer.h"
#include "play/LivePanelRules.h"
#include "state/LivePlayerInfo.h"
#include "state/LiveRoomInfo.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

constexpr int kStripZ = 12;
// The bar sits this much above the middle of the strip below the open button.
constexpr float kBarAboveMiddle = 10;
// The avatar sits this far right of its frame's middle.
constexpr float kAvatarRightOfMiddle = 11;

// Never hands a missing picture on as null, so the strip can be measured and filled without a
// check at each step.
engine::Sprite* pictureOrHolder(const char* picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    return sprite ? sprite : engine::Sprite::create();
}

} // namespace

// Builds the strip the first time the panel is collapsed and only shows it again after that. The
// contents may be out of date when it reappears, so collapseLivePanel calls updateMiniLiveRoom
// right afterwards.
void SlotsButtonLayer::showMiniLiveRoom() {
    if (liveMiniPanel) {
        liveMiniPanel->setVisible(true);
        return;
    }
    engine::Node* parent = lineLayer();
    // The strip's place is worked out from the panel and its close button, which initLiveRoom
    // makes together, so it cannot be built before them.
    if (!livePanel || !parent) {
        return;
    }
    auto* open = engine::MenuItemImage::create("bt_open_live_nor.png", "bt_open_live_hl.png",
                                               [this](engine::Ref*) { expandLivePanel(); });
    // An empty item stands in for a button that could not be made, because its size is read and it
    // is put in the menu below.
    liveOpenButton = open ? static_cast<engine::MenuItem*>(open) : engine::MenuItem::create();
    liveMiniPanel = pictureOrHolder("bg_live_vertical.png");
    const engine::Size mini = liveMiniPanel->getContentSize();
    const float openHeight = liveOpenButton->getContentSize().height;
    liveMiniPanel->setAnchorPoint(engine::Vec2(0, 1));
    // Puts the middle of the open button level with the close button, so the two swap in place.
    // With the panel's top at 700, its height 400, the close button at 312 inside it and an open
    // button 60 high, the strip's top is 312 + 700 - 400 + 30 = 642; the open button's middle is
    // then at 612, as is the close button's.
    liveMiniPanel->setPosition(0, liveCloseButton->getPositionY() + livePanel->getPositionY() -
                                      livePanel->getContentSize().height + openHeight / 2);
    parent->addChild(liveMiniPanel, kStripZ);
    liveOpenButton->setAnchorPoint(engine::Vec2(0, 1));
    liveOpenButton->setPosition(0, mini.height);
    engine::Menu* menu = engine::Menu::create({liveOpenButton});
    menu->setPosition(engine::Vec2::ZERO);
    liveMiniPanel->addChild(menu);

    engine::Sprite* barBackground = pictureOrHolder("bg_live_prg_vertical.png");
    barBackground->setPosition(mini.width / 2, (mini.height - openHeight) / 2 + kBarAboveMiddle);
    liveMiniPanel->addChild(barBackground);
    const engine::Size bar = barBackground->getContentSize();
    liveMiniBar = engine::ProgressTimer::create(pictureOrHolder("bg_live_prg_vertical_yellow.png"));
    liveMiniBar->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the top makes the bar fill downwards, so the filled part covers the best
    // ranks.
    liveMiniBar->setMidpoint(engine::Vec2(0, 1));
    liveMiniBar->setBarChangeRate(engine::Vec2(0, 1));
    liveMiniBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    liveMiniBar->setPosition(bar.width / 2, bar.height / 2);
    barBackground->addChild(liveMiniBar);
    liveMiniAvatarFrame = pictureOrHolder("bg_live_avatar_vertal.png");
    liveMiniAvatarFrame->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The frame starts at the foot of the bar, just right of it; updateMiniLiveRoom then moves it
    // by rank.
    liveMiniAvatarFrame->setPosition(bar.width, 0);
    barBackground->addChild(liveMiniAvatarFrame);
    const engine::Size frame = liveMiniAvatarFrame->getContentSize();
    liveMiniAvatar = pictureOrHolder(LivePlayerInfo::avatarPicture(0).c_str());
    liveMiniAvatar->setPosition(frame.width / 2 + kAvatarRightOfMiddle, frame.height / 2);
    liveMiniAvatarFrame->addChild(liveMiniAvatar);
}

void SlotsButtonLayer::updateMiniLiveRoom() {
    LiveRoomInfo* room = liveRoom();
    // A hidden strip is left as it is, since it is brought up to date when it is next shown.
    if (!room || !liveMiniPanel || !liveMiniPanel->isVisible()) {
        return;
    }
    // In a room with fewer players than prize ranks, the number of players is the limit: 10 prize
    // ranks and 4 players give 4.
    const int32_t winners = std::min(room->prizeRankEnd, room->playerNumber);
    liveMiniBar->setPercentage(live_panel::prizeZonePercent(room->prizeRankEnd, room->playerNumber));
    for (const LivePlayerInfo* player : room->players) {
        // Only the player's own entry moves the avatar; when the list has none, it keeps its last
        // place.
        if (!player->me) {
            continue;
        }
        const float height = liveMiniBar->getContentSize().height;
        liveMiniAvatarFrame->setPositionY(height * live_panel::rankHeight(player->rank, room->playerNumber));
        // A prize rank alone is not enough: without points the plain frame stays.
        const bool winning = player->points != 0 && player->rank <= winners;
        liveMiniAvatarFrame->setTexture(winning ? "bg_live_avatar_vertal_prize.png" : "bg_live_avatar_vertal.png");
        player->updateAvatar(liveMiniAvatar);
    }
}

} // namespace slots_kelvo
