// The lobby's timed collect bonus: the button and its countdown follow the
// player record; a tap asks the server to pay the bonus of the player's level.
#include "lobby/LobbyMainLayer.h"

#include "app/DialogLayer.h"
#include "app/LoadingReplies.h"
#include "app/platform/UmengClient.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "lobby/LobbyExtras.h"
#include "lobby/LobbyScene.h"
#include "server/SlotsKelvoClient.h"
#include "state/LevelInfo.h"
#include "state/Me.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kLogTag = "lobby";
const char* const kCountdownKey = "updateCollectTime";
constexpr float kCountdownInterval = 1.0f;
constexpr long long kCountdownStep = 1000;

void setPicture(engine::Node* image, const char* picture) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) {
        sprite->setTexture(std::string(picture));
    }
}

// The mega pictures mark the count at which the wheel comes due.
bool showsCollectWheel(const Me& me) { return me.collectCoinCount == LobbyMainLayer::WHEEL_COLLECT_COUNT; }

// A tap opens the wheel from that count on; the count is compared unsigned,
// as the server's cycle counter is, so only 0 .. 3 collect plainly.
bool opensCollectWheel(const Me& me) {
    return static_cast<unsigned int>(me.collectCoinCount) >= static_cast<unsigned int>(LobbyMainLayer::WHEEL_COLLECT_COUNT);
}

} // namespace

void LobbyMainLayer::updateCollectState() {
    const Me* me = SlotsController::getInstance()->getMe();
    const bool ready = !me || me->collectCoinLeftTime <= 0;
    if (collectItem) {
        collectItem->setEnabled(ready);
        const bool mega = me && ready && showsCollectWheel(*me);
        setPicture(collectItem->getNormalImage(), mega ? "bt_lobby_mega_nor.png" : "bt_lobby_collect_nor.png");
        setPicture(collectItem->getSelectedImage(), mega ? "bt_lobby_mega_hl.png" : "bt_lobby_collect_hl.png");
    }
    if (collectLabel) {
        collectLabel->setVisible(!ready);
    }
    if (ready) {
        unschedule(kCountdownKey);
    } else if (!isScheduled(kCountdownKey)) {
        schedule([this](float dt) { updateCollectTime(dt); }, kCountdownInterval, kCountdownKey);
    }
}

void LobbyMainLayer::updateCollectTime(float) {
    Me* me = SlotsController::getInstance()->getMe();
    if (!me) {
        return;
    }
    me->collectCoinLeftTime -= kCountdownStep;
    if (me->collectCoinLeftTime < kCountdownStep) {
        me->collectCoinLeftTime = 0;
        updateCollectState();
    } else if (collectLabel) {
        collectLabel->setString(Utils::toCountdownString(me->collectCoinLeftTime, true));
    }
}

void LobbyMainLayer::onCollectTapped() {
    SlotsController* controller = SlotsController::getInstance();
    const Me* me = controller->getMe();
    if (!me || me->collectCoinLeftTime > 0) {
        return;
    }
    UmengClient::event("collect_coin", Utils::to_string(me->collectCoinCount));
    if (opensCollectWheel(*me)) {
        if (LobbyExtras::get().openCollectWheel()) {
            // The wheel's scene comes at the next frame: a second tap before
            // it must not open another. Entering again sets the button anew.
            if (collectItem) {
                collectItem->setEnabled(false);
            }
            return;
        }
        engine::log(kLogTag, "collecting the bonus plainly instead of on the wheel");
    }
    const LevelInfo* row = controller->getLevelInfo(static_cast<unsigned int>(me->xpLevel));
    if (!row) {
        // Without the level's row the bonus has no amount: nothing is asked for.
        engine::log(kLogTag, "no level-table row for level %d: the collect bonus cannot be paid", me->xpLevel);
        return;
    }
    engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_LOADING");
    SlotsKelvoClient::getInstance()->collect(row->specialBonus, 0, 0, 0);
}

void LobbyMainLayer::onCollectCallback(engine::EventCustom* event) {
    if (replyCode(event) == 200) {
        SlotsController::getInstance()->parseMe(replyMap(event));
        updateCollectState();
        countToPlayerCoins(false);
    }
    if (engine::Node* scene = getParent()) {
        if (auto* busy = dynamic_cast<DialogLayer*>(scene->getChildByTag(LobbyScene::BUSY_DIALOG_TAG))) {
            busy->exit(false);
        }
    }
}

} // namespace slots_kelvo
