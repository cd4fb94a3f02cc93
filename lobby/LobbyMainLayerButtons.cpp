// The lobby main layer's buttons, its gift and tournament badges and the
// social button's pictures.
#include "lobby/LobbyMainLayer.h"

#include "app/LoadingReplies.h"
#include "app/SocialSession.h"
#include "core/Utils.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/NotificationPayload.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "lobby/LobbyExtras.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyState.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

const char* const kPressSound = "press_button.mp3";
const char* const kCoinShopSource = "lobby";

// The count on a badge: the label's scale falls with the number of digits.
void showCount(engine::Label* label, engine::Node* badge, int count) {
    // A null label or badge leaves both as they were, so callers may pass a badge that has not
    // been built yet.
    if (!label || !badge) {
        return;
    }
    // A count of 0 or less hides the badge and leaves the old text on the label, which is
    // rewritten before it can be seen again.
    badge->setVisible(count >= 1);
    if (count < 1) {
        return;
    }
    // For example 9 is drawn at 1.0, 10 and 99 at 0.8, and 100 at 0.5; longer numbers stay at 0.5.
    label->setScale(count < 10 ? 1.0f : count < 100 ? 0.8f : 0.5f);
    label->setString(Utils::to_string(count));
}

} // namespace

void LobbyMainLayer::btnCallback(engine::Ref* sender) {
    engine::SimpleAudioEngine::getInstance()->playEffect(kPressSound);
    // A sender that is not a node gets INVALID_TAG and falls through to the default case, so only
    // the press sound is heard.
    auto* item = dynamic_cast<engine::Node*>(sender);
    switch (item ? item->getTag() : engine::Node::INVALID_TAG) {
    case COIN_SHOP_TAG:
        engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_COINSHOP", std::string(kCoinShopSource));
        break;
    case SETTINGS_TAG:
        LobbyExtras::get().openSettings(this);
        break;
    case SOCIAL_TAG:
        // The session is looked up at the press, not read from the picture shown, so the action is
        // right even when updateFbMenuItem has not run since the session changed.
        if (openSocialSession()) {
            LobbyExtras::get().openLeaderboard(this);
        } else {
            engine::NotificationCenter::getInstance()->postNotification("MSG_LOGIN");
        }
        break;
    case GIFTS_TAG:
        if (auto* scene = dynamic_cast<LobbyScene*>(getParent())) {
            LobbyExtras::get().openGifts(scene);
        }
        break;
    case COLLECT_TAG:
        onCollectTapped();
        break;
    case TOURNAMENT_TAG:
        // One tournament scene however often the button is pressed before it shows.
        if (!tournamentOpened) {
            // The result is kept as the flag: a false one lets the next press try again, while a
            // true one also makes onTournamentCount ignore later replies.
            tournamentOpened = LobbyExtras::get().openTournaments();
        }
        break;
    default:
        break;
    }
}

void LobbyMainLayer::onGiftLoaded(const engine::NotificationPayload&) {
    if (!giftBadgeLabel) {
        buildGiftBadge();
        return;
    }
    updateGiftCount();
}

void LobbyMainLayer::updateGiftCount() {
    // The scene's destructor sets lobbyGone and its constructor clears it, so a late call leaves
    // the badge alone.
    if (!giftBadgeLabel || LobbyState::lobbyGone) {
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    // The system gift counts as one more: three gifts and a system gift show 4.
    const int count = static_cast<int>(controller->getGifts().size()) + (controller->hasSystemGift() ? 1 : 0);
    showCount(giftBadgeLabel, giftBadgeLabel->getParent(), count);
}

void LobbyMainLayer::onTournamentCount(engine::EventCustom* event) {
    // A reply with any code but 200 keeps the badge and its last count.
    if (tournamentOpened || replyCode(event) != 200) {
        return;
    }
    showCount(tournamentBadgeLabel, tournamentBadge, valueForKey(replyMap(event), "count").asInt());
}

void LobbyMainLayer::updateFbMenuItem() {
    if (!socialItem) {
        return;
    }
    const bool opened = openSocialSession() != nullptr;
    engine::Sprite* normal = engine::Sprite::create(opened ? "bt_leaderboard_nor.png" : "bt_facebbook_nor.png");
    engine::Sprite* pressed = engine::Sprite::create(opened ? "bt_leaderboard_hl.png" : "bt_facebbook_hl.png");
    // Both pictures are swapped together or not at all, so a failed load cannot pair a leaderboard
    // picture with a social-connect one.
    if (normal && pressed) {
        socialItem->setNormalImage(normal);
        socialItem->setSelectedImage(pressed);
    }
}

void LobbyMainLayer::onAppResume(const engine::NotificationPayload& away) {
    if (Me* me = SlotsController::getInstance()->getMe()) {
        // With 60000 left and 45000 away, 15000 remain; only the player record changes here, not
        // the button or the countdown label.
        me->collectCoinLeftTime -= away.asInt();
    }
}

} // namespace slots_kelvo
