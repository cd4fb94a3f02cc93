/*
 * Carries a bonus game from its computed prize back to the reels. reportPrize sends the prize and
 * starts a timer; then either onUpdateReply accepts the matching answer and opens the result
 * screen, or onPrizeNotConfirmed gives the prize up. The report state moves forward only, and each
 * handler checks it first, so whichever outcome comes first shuts out the other. After acceptance,
 * collecting leads, directly or through a share, to onBonusFinished, which leaves the scene or
 * layer and posts the end message.
 */
#include "bonus/BonusGame.h"

#include "app/GameScene.h"
#include "bonus/BonusWayOut.h"
#include "core/SpinResult.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "social/Session.h"
#include "state/ShareParameter.h"
#include "state/SlotsController.h"

#include <utility>

namespace slots_kelvo {

namespace {

const char* const kLogTag = "bonus";
// Both timers in reportPrize use this one key, so a single unschedule cancels whichever is
// pending.
const char* const kReplyLimitKey = "prize_reply_limit";
const char* const kShareType = "freegame";
constexpr int kAccepted = 200;

const char* const kNotConfirmed =
    "The server could not confirm your prize.\nNothing was added to your coins.";

} // namespace

BonusGame::BonusGame(std::string themeKey, std::string title)
    : _life(std::make_shared<BonusGame*>(this)), _themeKey(std::move(themeKey)), _title(std::move(title)) {}

// Callbacks wrapped by whileAlive hold their own share of this cell, so it outlives the game; the
// null written here is what turns them into no-ops.
BonusGame::~BonusGame() {
    *_life = nullptr;
}

engine::Scene* BonusGame::sceneFor(SlotTheme* theme, SpinResult* result, BonusGame* layer) {
    GameScene* scene = layer ? GameScene::create(theme, -1) : nullptr;
    if (!scene) {
        return nullptr;
    }
    // The result is set before the layer joins the scene, so it is already there when the game
    // enters.
    layer->setSpinResult(result);
    scene->addChild(layer);
    return scene;
}

bool BonusGame::socialSessionOpen() {
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    return session && session->isOpened();
}

void BonusGame::onEnter() {
    engine::Layer::onEnter();
    auto* listener =
        engine::EventListenerCustom::create("updateCB", [this](engine::EventCustom* event) { onUpdateReply(event); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void BonusGame::reportPrize(long long prize, int bombs) {
    if (_reportState != ReportState::NOT_SENT || !spinResult) {
        return;
    }
    _reportState = ReportState::AWAITED;
    _reportedPrize = prize;
    _reportedBombs = bombs;
    spinResult->bonusWin = prize;
    // The prize goes out twice, as the coin change and as the win, with both bets zero because a
    // bonus game stakes nothing.
    _reportNumber = SlotsKelvoClient::getInstance()->update(prize, 0, 0, 0, 0, bombs, _themeKey, 0, 0, prize);
    if (_reportNumber == 0) {
        // Nothing went out, so no answer will come: the way out, on a later frame.
        scheduleOnce([this](float) { onPrizeNotConfirmed("not sent", false); }, 0.0f, kReplyLimitKey);
        return;
    }
    scheduleOnce([this](float) { onPrizeNotConfirmed("not answered", true); }, PRIZE_REPLY_LIMIT, kReplyLimitKey);
}

void BonusGame::onUpdateReply(engine::EventCustom* event) {
    auto* reply = event ? static_cast<SlotsKelvoResponse*>(event->getUserData()) : nullptr;
    // Drops events without a reply, answers to other requests, and any answer that arrives after
    // this report was settled.
    if (!reply || _reportState != ReportState::AWAITED || reply->requestNumber != _reportNumber) {
        return;
    }
    const int code = reply->result["code"].asInt();
    onReplyCode(code);
    if (code != kAccepted) {
        engine::log(kLogTag, "the %s prize was refused with code %d", _themeKey.c_str(), code);
        onPrizeNotConfirmed("refused", false);
        return;
    }
    // The state must change before the result screen opens, since the share box and the collect
    // button ignore taps until isResultShown is true.
    _reportState = ReportState::ACCEPTED;
    unschedule(kReplyLimitKey);
    SlotsController::getInstance()->parseUploadSpinResultCallbackData(reply->result);
    shareChecked = false;
    showResult();
}

void BonusGame::onPrizeNotConfirmed(const char* why, bool answerMayCome) {
    if (_reportState != ReportState::AWAITED) {
        return;
    }
    // Leaving AWAITED first means that an answer or a timer arriving later finds nothing to do.
    _reportState = ReportState::GIVEN_UP;
    unschedule(kReplyLimitKey);
    engine::log(kLogTag, "the %s prize of %lld was %s: back to the reels without it", _themeKey.c_str(),
                _reportedPrize, why);
    if (answerMayCome) {
        // A report still unanswered may be accepted later; its coins are shown then.
        watchLatePrize(_reportNumber, _reportedPrize);
    }
    // reportPrize had already written the prize here; it is taken back before the result returns
    // to the reels. The late-prize watch above is unaffected, as it was given _reportedPrize.
    spinResult->bonusWin = 0;
    leaveBonusUnconfirmed(spinResult, inOwnScene() ? dynamic_cast<engine::Scene*>(getParent()) : nullptr,
                          kNotConfirmed);
    if (!inOwnScene()) {
        // The layer goes now: the notice stands over the reels.
        leaveParent();
    }
}

void BonusGame::onShareToggled() {
    if (!isResultShown() || !socialSessionOpen()) {
        return;
    }
    shareChecked = !shareChecked;
    showShareChecked(shareChecked);
}

void BonusGame::onCollectClicked() {
    if (!isResultShown() || _collected) {
        return;
    }
    // Set before the share starts, because its answer takes time and a second tap meanwhile would
    // share again.
    _collected = true;
    // The session is asked again here: it may have closed since the box was ticked.
    if (!shareChecked || !socialSessionOpen()) {
        onBonusFinished(0);
        return;
    }
    ShareParameter* parameter = ShareParameter::create();
    parameter->type = kShareType;
    parameter->coins = spinResult->bonusWin;
    parameter->bombs = _reportedBombs;
    parameter->name = _title;
    // The share answers on a later frame; the game waits for it in its scene.
    retain();
    // The release comes last in the callback, as it may drop the final reference to this layer.
    SlotsController::getInstance()->share(parameter, [this](int code) {
        onBonusFinished(code);
        release();
    });
}

void BonusGame::onBonusFinished(int) {
    // Keeps a repeated call from popping a second scene or posting the end message twice.
    if (_finished) {
        return;
    }
    _finished = true;
    // The witch cards over the reels end silently; a game in its own scene clicks.
    if (inOwnScene()) {
        engine::SimpleAudioEngine::getInstance()->playEffect("press_button.mp3");
    }
    hideResult();
    engine::Director* director = engine::Director::getInstance();
    // A scene that is no longer shown (the connection-lost road took over) is not popped.
    if (inOwnScene() && getParent() && director->getRunningScene() == getParent()) {
        director->popScene();
    }
    beforeBonusEnd();
    engine::NotificationCenter::getInstance()->postNotification("MSG_BONUS_END", spinResult);
    // Removal waits until the message has been delivered, so its observers run while the layer is
    // still in place.
    if (!inOwnScene()) {
        leaveParent();
    }
}

// The parent may hold the last reference, so the layer takes its own before removal; autorelease
// later gives that one back.
void BonusGame::leaveParent() {
    // Kept until the frame's end: a callback of the layer's own may be running.
    retain();
    removeFromParent();
    autorelease();
}

} // namespace slots_kelvo
