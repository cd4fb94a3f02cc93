#include "bonus/BonusWayOut.h"

#include "bonus/BonusNoticeDlg.h"
#include "core/SpinResult.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "play/BonusLaunch.h"
#include "core/Retained.h"
#include "server/SlotsKelvoResponse.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

// Dialogs go over a scene at this depth.
constexpr int kDialogZ = 16;
constexpr int kAccepted = 200;

// The owner of the late-prize listener: removing by owner stays safe after
// the director (and its dispatcher, with the listener) is gone.
const int kLatePrizeOwner = 0;

void* latePrizeOwner() {
    return const_cast<int*>(&kLatePrizeOwner);
}

} // namespace

void leaveBonusUnconfirmed(SpinResult* result, engine::Scene* gameScene, const std::string& message) {
    engine::Director* director = engine::Director::getInstance();
    std::shared_ptr<SpinResult> held = retained(result);
    std::shared_ptr<engine::Scene> scene = retained(gameScene);
    auto back = [held, scene] {
        engine::Director* now = engine::Director::getInstance();
        if (scene && now->getRunningScene() == scene.get()) {
            now->popScene();
        }
        engine::NotificationCenter::getInstance()->postNotification(MSG_BONUS_UNCONFIRMED, held.get());
    };
    engine::Scene* running = director->getRunningScene();
    BonusNoticeDlg* notice = running ? BonusNoticeDlg::create(message, back) : nullptr;
    if (!notice) {
        engine::log("bonus", "the bonus notice cannot be shown: back to the reels at once");
        back();
        return;
    }
    running->addChild(notice, kDialogZ);
}

void watchLatePrize(std::uintptr_t reportNumber, long long prize) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListenersForTarget(latePrizeOwner());
    if (reportNumber == 0) {
        return;
    }
    auto* listener = engine::EventListenerCustom::create("updateCB", [reportNumber, prize](engine::EventCustom* event) {
        auto* reply = event ? static_cast<SlotsKelvoResponse*>(event->getUserData()) : nullptr;
        if (!reply || reply->requestNumber != reportNumber) {
            return;
        }
        engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(latePrizeOwner());
        if (reply->result["code"].asInt() != kAccepted) {
            return;
        }
        engine::log("bonus", "a prize of %lld given up on was accepted after all: it is shown now", prize);
        // Applying a reply twice changes nothing, should the reel layer apply it too.
        SlotsController::getInstance()->parseUploadSpinResultCallbackData(reply->result);
        engine::NotificationCenter::getInstance()->postNotification("MSG_COIN_PURCHASED_OK", prize);
    });
    dispatcher->addEventListenerWithOwner(listener, latePrizeOwner(), 1);
}

} // namespace slots_kelvo
