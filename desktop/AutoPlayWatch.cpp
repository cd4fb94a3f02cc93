/*
 * Gathers counts from the notification centre and the latest coin balance from "updateCB" events,
 * without acting on the game. The constructor subscribes and the destructor unsubscribes; in
 * between, the callbacks write straight into this object's members. Plain events share one
 * counting helper, while session ends and report replies need more than a count and have handlers
 * of their own.
 */
#include "desktop/AutoPlayWatch.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "play/PlayScreenState.h"
#include "server/SlotsKelvoResponse.h"

namespace desktop {

namespace {

constexpr int kAccepted = 200;

} // namespace

AutoPlayWatch::AutoPlayWatch() : _observer(engine::Node::create()) {
    _observer->retain();
    count("MSG_ON_SPIN_STARTED", _spinStarts);
    count("MSG_ALLACTION_STOPPED", _actionsStopped);
    count("MSG_BONUS_END", _bonusGames);
    count("MSG_SPIN_ABANDONED", _abandonedSpins);
    count("MSG_SHOW_OUTOFCOIN", _outOfCoins);
    engine::NotificationCenter::getInstance()->addObserver(
        _observer, [this](const engine::NotificationPayload& payload) { onSessionEnd(payload); },
        "MSG_SPIN_SESSION_END");
    _replyListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "updateCB", [this](engine::EventCustom* event) { onReportReply(event); });
}

AutoPlayWatch::~AutoPlayWatch() {
    // The callbacks hold this object's address and references to its counters, so both
    // registrations must end before the members do.
    engine::NotificationCenter::getInstance()->removeAllObservers(_observer);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_replyListener);
    _observer->release();
}

void AutoPlayWatch::count(const char* name, int& counter) {
    engine::NotificationCenter::getInstance()->addObserver(
        _observer, [&counter](const engine::NotificationPayload&) { ++counter; }, name);
}

void AutoPlayWatch::onSessionEnd(const engine::NotificationPayload&) {
    ++_sessions;
    // The session's tally: cleared when the next paid spin starts.
    _freeSpins += slots_kelvo::PlayScreenState::freeSpinsWon;
}

void AutoPlayWatch::onReportReply(engine::EventCustom* event) {
    // The cast is unchecked: whoever dispatches "updateCB" must pass a SlotsKelvoResponse or null.
    const auto* reply = static_cast<const slots_kelvo::SlotsKelvoResponse*>(event->getUserData());
    if (!reply) {
        return;
    }
    const auto code = reply->result.find("code");
    // asInt also reads texts, so "200" is accepted like 200; a reply without a code counts as
    // refused.
    if (code == reply->result.end() || code->second.asInt() != kAccepted) {
        ++_refusedReports;
        return;
    }
    const auto coins = reply->result.find("coins");
    // An accepted reply without coins leaves the earlier balance standing.
    if (coins != reply->result.end()) {
        _hasServerCoins = true;
        _serverCoins = coins->second.asLongLong();
    }
    engine::log("autoplay", "report accepted: the server holds %lld coins", _serverCoins);
}

} // namespace desktop
