// The rewards of the play screen's videos and collect bonus: the server is
// asked to credit them, and what its reply credited is shown, with a coin
// flight from the button pressed.

#include "play/PlayScene.h"

#include "app/LoadingReplies.h"
#include "app/PurchaseCredit.h"
#include "app/platform/FreeCoinClient.h"
#include "app/platform/FreeCoinPlayState.h"
#include "core/ObjType.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "play/ParticleAnimationParams.h"
#include "play/PlayScreenState.h"
#include "server/SlotsKelvoClient.h"
#include "state/CommonConfig.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <utility>

namespace slots_kelvo {

namespace {

constexpr int kReplyOk = 200;
const char* const kCoinsFlySound = "coins_fly.mp3";
// Where the coins leave from, against the pressed button's position.
const engine::Vec2 kFromCollect(0, -115);
const engine::Vec2 kFromVideoButton(0, 180);
// After a collect's coins have flown, a video is offered unasked.
constexpr float kCollectVideoDelay = 2.0f;
const char* const kCollectPosition = "collect";
// A free spell of an unknown kind is one of these, each as likely.
const OBJTYPE kRandomSpells[] = {OBJTYPE_WILD, OBJTYPE_BOOST5, OBJTYPE_BOMB};

long long freeCoinsSetting() {
    const CommonConfig* config = SlotsController::getInstance()->getConfig();
    return config ? config->freeCoins : 0;
}

// The rewards refused by the network: the player sees the rejected picture.
void showRejected() {
    engine::NotificationCenter::getInstance()->postNotification(FreeCoinClient::kNoVideoNotification,
                                                               static_cast<int>(FREE_COIN_PLAY_REJECTED));
}

} // namespace

void PlayScene::listenForRewards() {
    const std::pair<const char*, std::function<void(engine::EventCustom*)>> listeners[] = {
        {"freecoin_play", [this](engine::EventCustom*) { askForFreeCoins(freeCoinsSetting(), freeCoinsButton); }},
        {"freespell", [this](engine::EventCustom*) { onFreeSpellReward(); }},
        {"earnFreeSpellCB", [this](engine::EventCustom* event) { onEarnFreeSpellCB(event); }},
        {"earnFreeCoinCB", [this](engine::EventCustom* event) { onEarnFreeCoinCB(event); }},
        // The coin store's video, watched from this screen: credited without a flight.
        {"coinshop", [this](engine::EventCustom*) { askForFreeCoins(freeCoinsSetting(), nullptr); }},
        {FreeCoinClient::kOverQuotaEvent, [](engine::EventCustom*) { showRejected(); }},
        {FreeCoinClient::kRewardRejectedEvent, [](engine::EventCustom*) { showRejected(); }},
        {FreeCoinClient::kValidationFailedEvent, [](engine::EventCustom*) { showRejected(); }},
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& [name, handler] : listeners) {
        dispatcher->addEventListenerWithSceneGraphPriority(engine::EventListenerCustom::create(name, handler), this);
    }
}

void PlayScene::askForFreeCoins(long long baseCoins, engine::Node* flySource) {
    const long long multiple = SlotsController::getInstance()->getLevelMultiple();
    // A setting below 0 would take coins away.
    pendingFreeCoins = std::max(0LL, baseCoins) * std::max(0LL, multiple);
    coinFlySource = flySource;
    SlotsKelvoClient::getInstance()->earnFreeCoin(pendingFreeCoins);
    addBusyDialog();
}

void PlayScene::onFreeSpellReward() {
    int type = pendingSpellType;
    if (type == -1) {
        const long long roll = SlotsController::getInstance()->generateRandom();
        type = kRandomSpells[std::llabs(roll) % std::size(kRandomSpells)];
    }
    addBusyDialog();
    SlotsKelvoClient::getInstance()->earnFreeSpell(static_cast<OBJTYPE>(type), 1);
    pendingSpellType = type;
}

void PlayScene::onEarnFreeSpellCB(engine::EventCustom* event) {
    hideBusyDialog();
    pendingSpellType = -1;
    if (replyCode(event) != kReplyOk) {
        showRejected();
        return;
    }
    // The badge grows by what the server stored.
    PurchaseCredit::applySpinReply(replyMap(event)).post();
}

void PlayScene::onEarnFreeCoinCB(engine::EventCustom* event) {
    hideBusyDialog();
    if (replyCode(event) != kReplyOk) {
        // Nothing was credited: a collect may be taken again, a video's refusal is shown.
        if (refundableCollect) {
            giveCollectBack();
        } else {
            showRejected();
        }
        return;
    }
    refundableCollect.reset();
    // The label grows by what the server stored, whatever was asked.
    PurchaseCredit::applySpinReply(replyMap(event)).post();
    engine::SimpleAudioEngine::getInstance()->playEffect(kCoinsFlySound);
    pendingFreeCoins = 0;
    if (coinFlySource) {
        flyCoinsFrom(coinFlySource);
        coinFlySource = nullptr;
    }
}

void PlayScene::flyCoinsFrom(engine::Node* source) {
    const bool collected = source == collectButton;
    ParticleAnimationParams* flight = ParticleAnimationParams::create();
    flight->from = source->getPosition() + (collected ? kFromCollect : kFromVideoButton);
    flight->to = PlayScreenState::coinFlyTo;
    flight->particleFile = "coin_particle_star.plist";
    flight->sheetFile = "coin_kelvo.plist";
    flight->firstFrame = "coin_kelvo_00001.png";
    flight->framePattern = "coin_kelvo_000%02d.png";
    flight->sheetTexture = "coin_kelvo.png";
    flight->arrivalSound = "coins_increase.mp3";
    flight->parent = this;
    // The line layer flies the coins of the flight it is handed.
    engine::NotificationCenter::getInstance()->postNotification("MSG_DO_COINS_ANIMATION", flight);
    if (collected) {
        source->runAction(engine::Sequence::create(
            engine::DelayTime::create(kCollectVideoDelay),
            engine::CallFunc::create([] { FreeCoinClient::getInstance()->showAds(kCollectPosition); })));
    }
}

} // namespace slots_kelvo
