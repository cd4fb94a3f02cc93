/*
 * Ends a bonus that could not be settled: it shows a notice, pops the game scene once that is
 * closed, and posts the message that lets play go on. The two leave functions differ in the
 * message they post and share the notice and pop steps. Separately, watchLatePrize keeps one
 * listener for a reply that may still arrive and applies it if the server accepted the report.
 * That listener is found again by a fixed owner address, which is how a new watch replaces the old
 * one.
 */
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

#include <functional>
#include <memory>

namespace slots_kelvo {

namespace {

// Dialogs go over a scene at this depth.
constexpr int kDialogZ = 16;
constexpr int kAccepted = 200;

// The owner of the late-prize listener: removing by owner stays safe after
// the director (and its dispatcher, with the listener) is gone.
const int kLatePrizeOwner = 0;

// The address serves as a key and the integer behind it is not written, so casting away const does
// no harm here.
void* latePrizeOwner() {
    return const_cast<int*>(&kLatePrizeOwner);
}

} // namespace

namespace {

// The notice with `message` over the running scene; `back` when it is closed,
// or at once when no notice can be shown.
void noticeThen(const std::string& message, const std::function<void()>& back) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // create receives its own copy of the continuation, so back can still be called below when it
    // returns null.
    BonusNoticeDlg* notice = running ? BonusNoticeDlg::create(message, back) : nullptr;
    if (!notice) {
        engine::log("bonus", "the bonus notice cannot be shown: back at once");
        back();
        return;
    }
    running->addChild(notice, kDialogZ);
}

// The check matters because the scene may have changed while the notice was open; popping blindly
// would then remove some other scene.
void popIfRunning(const std::shared_ptr<engine::Scene>& scene) {
    engine::Director* now = engine::Director::getInstance();
    if (scene && now->getRunningScene() == scene.get()) {
        now->popScene();
    }
}

} // namespace

void leaveBonusUnconfirmed(SpinResult* result, engine::Scene* gameScene, const std::string& message) {
    // The continuation may run long after this call returns, so it captures owning pointers that
    // keep the result and the scene alive until then. The scene is popped before the message is
    // posted.
    std::shared_ptr<SpinResult> held = retained(result);
    std::shared_ptr<engine::Scene> scene = retained(gameScene);
    noticeThen(message, [held, scene] {
        popIfRunning(scene);
        engine::NotificationCenter::getInstance()->postNotification(MSG_BONUS_UNCONFIRMED, held.get());
    });
}

void leaveDoubleWinUnconfirmed(engine::Scene* gameScene, const std::string& message) {
    std::shared_ptr<engine::Scene> scene = retained(gameScene);
    noticeThen(message, [scene] {
        popIfRunning(scene);
        engine::NotificationCenter::getInstance()->postNotification("MSG_ON_CARDGAME_END");
    });
}

void applyPrizeReply(const ValueMap& reply) {
    SlotsController::getInstance()->parseUploadSpinResultCallbackData(reply);
}

void watchLatePrize(std::uintptr_t reportNumber, long long prize, const char* replyEvent, ReplyApply apply) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Done before the test for 0, so passing 0 also cancels an earlier watch.
    dispatcher->removeEventListenersForTarget(latePrizeOwner());
    if (reportNumber == 0) {
        return;
    }
    // Everything is captured by value because the listener outlives this call. The event named by
    // replyEvent has to carry a SlotsKelvoResponse as its user data, since the cast does not check
    // it.
    const auto onReply = [reportNumber, prize, apply](engine::EventCustom* event) {
        auto* reply = event ? static_cast<SlotsKelvoResponse*>(event->getUserData()) : nullptr;
        if (!reply || reply->requestNumber != reportNumber) {
            return;
        }
        // The watch ends at the first reply with the matching number, even a refused one, so the
        // prize cannot be shown twice. Replies to other reports return earlier and leave the watch
        // in place.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(latePrizeOwner());
        if (reply->result["code"].asInt() != kAccepted) {
            return;
        }
        engine::log("bonus", "a prize of %lld given up on was accepted after all: it is shown now", prize);
        // Applying a reply twice changes nothing, should the reel layer apply it too.
        apply(reply->result);
        if (prize != 0) {
            engine::NotificationCenter::getInstance()->postNotification("MSG_COIN_PURCHASED_OK", prize);
        }
    };
    auto* listener = engine::EventListenerCustom::create(replyEvent, onReply);
    dispatcher->addEventListenerWithOwner(listener, latePrizeOwner(), 1);
}

} // namespace slots_kelvo
