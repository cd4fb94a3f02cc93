// Rewarded videos watched in the lobby: a paid-out video is credited by the
// server, a refused one shows why.
#include "lobby/LobbyScene.h"

#include "app/LoadingReplies.h"
#include "engine/events/NotificationCenter.h"
#include "server/SlotsKelvoClient.h"
#include "state/CommonConfig.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

// The outcome whose picture says the reward was refused.
constexpr int kRewardRefused = 4;

} // namespace

void LobbyScene::onFreeCoinRewarded(engine::EventCustom*) {
    showLoading(true);
    SlotsController* controller = SlotsController::getInstance();
    const CommonConfig* config = controller->getConfig();
    const long long freeCoins = config ? config->freeCoins : 0;
    SlotsKelvoClient::getInstance()->earnFreeCoin(static_cast<long long>(controller->getLevelMultiple()) * freeCoins);
}

void LobbyScene::onEarnFreeCoin(engine::EventCustom* event) {
    if (replyCode(event) != 200) {
        // Nothing was credited: the player is told, not left waiting.
        dismissLoading();
        onFreeCoinRefused(event);
        return;
    }
    SlotsController::getInstance()->parseUploadSpinResultCallbackData(replyMap(event));
    engine::NotificationCenter::getInstance()->postNotification("MSG_ON_FREECOIN_APPLIED");
    dismissLoading();
}

void LobbyScene::onFreeCoinRefused(engine::EventCustom*) {
    engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_FREE_COIN_FAILED_DLG", kRewardRefused);
}

} // namespace slots_kelvo
