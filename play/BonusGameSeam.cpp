/*
 * Reports a bonus prize and turns each outcome into one delayed answer. The start method either
 * answers at once, when there is nothing to report or nothing was sent, or registers a listener
 * that waits for the reply bearing its request number. Both routes end in answerLater, which
 * empties the held result.
 */
#include "play/BonusGameSeam.h"

#include "core/Retained.h"
#include "core/SpinResult.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "play/PlayScreenState.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/SlotTheme.h"

namespace slots_kelvo {

namespace {

const char* const kAnswerKey = "bonus_game_seam";
constexpr int kAccepted = 200;

} // namespace

BonusGameSeam::BonusGameSeam(engine::Node* host) : _host(host) {}

BonusGameSeam::~BonusGameSeam() {
    // The listener's callback captures this object, so it must not outlast it.
    stopListening();
}

void BonusGameSeam::start(SpinResult* result) {
    stopListening();
    _result = retained(result);
    if (!result || PlayScreenState::isMachine("sop") || result->bonusWin <= 0) {
        answerLater(true);
        return;
    }
    const std::string tag = PlayScreenState::theme ? PlayScreenState::theme->tag : std::string();
    _reportNumber =
        SlotsKelvoClient::getInstance()->update(result->bonusWin, 0, 0, 0, 0, 0, tag, 0, 0, result->bonusWin);
    // Zero means no request went out, so no reply would ever come to wait for.
    if (_reportNumber == 0) {
        answerLater(false);
        return;
    }
    _listener = engine::EventListenerCustom::create("updateCB", [this](engine::EventCustom* event) {
        auto* reply = static_cast<SlotsKelvoResponse*>(event->getUserData());
        // Replies to other requests arrive under the same event name; they are passed over and the
        // wait goes on.
        if (!reply || reply->requestNumber != _reportNumber) {
            return;
        }
        const bool taken = reply->result["code"].asInt() == kAccepted;
        stopListening();
        answerLater(taken);
    });
    _host->getEventDispatcher()->addEventListenerWithFixedPriority(_listener, 1);
}

void BonusGameSeam::answerLater(bool prizeTaken) {
    // The result moves into the scheduled callback, which does not use this object and so can
    // still run after it is gone.
    std::shared_ptr<SpinResult> result = _result;
    _result.reset();
    _host->scheduleOnce(
        [result, prizeTaken](float) {
            if (!result) {
                return;
            }
            if (!prizeTaken) {
                // A refused prize of 500 becomes 0 before the message is posted, so its receiver
                // has nothing to credit.
                result->bonusWin = 0;
            }
            engine::NotificationCenter::getInstance()->postNotification("MSG_BONUS_END", result.get());
        },
        0.0f, kAnswerKey);
}

void BonusGameSeam::stopListening() {
    if (_listener) {
        _host->getEventDispatcher()->removeEventListener(_listener);
        _listener = nullptr;
    }
}

} // namespace slots_kelvo
