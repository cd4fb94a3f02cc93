#include "app/GameScene.h"

#include "app/DialogLayer.h"
#include "app/ShellScreens.h"
#include "app/platform/JavaBridge.h"
#include "app/platform/PaymentClient.h"
#include "app/platform/PaymentResponse.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/LiveRoomInfo.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

#include <cstdint>

namespace slots_kelvo {

std::vector<std::string> GameScene::pendingProductIds;
std::vector<std::string> GameScene::pendingOrderIds;
std::vector<std::string> GameScene::pendingPurchaseData;
std::vector<std::string> GameScene::pendingSignatures;
int GameScene::pendingCursor = 0;

namespace {

// The player's balances a purchase can raise, in the order they are announced.
struct Balances {
    long long coins = 0;
    int bomb = 0;
    int wildSpell = 0;
    int boost5 = 0;
};

Balances balancesOf(const Me* me) {
    if (!me) {
        return {};
    }
    return {me->coins, me->bomb, me->wildSpell, me->boost5};
}

// Coins differ modulo 2^32: the notifications carry an int.
int increase(long long before, long long after) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(after) - static_cast<uint64_t>(before)));
}

void postIfRaised(const char* name, int raise) {
    if (raise > 0) {
        engine::NotificationCenter::getInstance()->postNotification(name, raise);
    }
}

} // namespace

GameScene* GameScene::create(SlotTheme* theme, int lobbyValue) {
    auto* scene = new GameScene();
    return engine::autoreleasedOrNull(scene, scene->init(theme, lobbyValue));
}

GameScene::GameScene() {
    listen(PaymentClient::QUERY_INVENTORY_FINISHED, &GameScene::onQueryInventoryFinished);
    listen("applyPurchaseCB", &GameScene::onApplyPurchaseFinished);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(PaymentClient::CONSUME_FINISHED,
                                            [this](engine::EventCustom* event) {
                                                onConsumeFinished(static_cast<PaymentResponse*>(event->getUserData()));
                                            }),
        this);
    listen("onDisconnect", &GameScene::onDisconnect);
    listen("onKick", &GameScene::onKick);
    listen("onBalanceRoom", &GameScene::onBalanceRoom);
}

GameScene::~GameScene() {
    theme = nullptr;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this, false);
}

bool GameScene::init(SlotTheme* sceneTheme, int sceneLobbyValue) {
    if (!engine::Scene::init()) {
        return false;
    }
    lobbyValue = sceneLobbyValue;
    theme = sceneTheme;
    return true;
}

void GameScene::listen(const char* event, void (GameScene::*handler)(engine::EventCustom*)) {
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(event, [this, handler](engine::EventCustom* e) { (this->*handler)(e); }),
        this);
}

void GameScene::onQueryInventoryFinished(engine::EventCustom* event) {
    auto* inventory = static_cast<PaymentResponse*>(event->getUserData());
    if (!inventory || !pendingProductIds.empty() || pendingCursor != 0) {
        return;
    }
    // The store hands parallel lists; a short one would misalign the rows.
    const size_t rows = inventory->skus.size();
    if (inventory->orderIds.size() != rows || inventory->purchaseDatas.size() != rows ||
        inventory->signatures.size() != rows) {
        engine::log("GameScene", "store inventory ignored: its lists differ in length");
        return;
    }
    for (size_t i = 0; i < rows; ++i) {
        pendingProductIds.push_back(inventory->skus[i]);
        pendingOrderIds.push_back(inventory->orderIds[i]);
        pendingPurchaseData.push_back(inventory->purchaseDatas[i]);
        pendingSignatures.push_back(inventory->signatures[i]);
    }
    consumeIfAny();
}

void GameScene::consumeIfAny() {
    const int count = static_cast<int>(pendingProductIds.size());
    if (pendingCursor < 0 || pendingCursor >= count || static_cast<int>(pendingOrderIds.size()) != count) {
        return;
    }
    const size_t c = static_cast<size_t>(pendingCursor);
    ValueVector noItems;
    SlotsKelvoClient::getInstance()->applyPurchase(pendingOrderIds[c], "android", pendingProductIds[c],
                                                   APPLY_ACTION_QUERY, noItems, pendingPurchaseData[c],
                                                   pendingSignatures[c]);
    ++pendingCursor;
}

void GameScene::onApplyPurchaseFinished(engine::EventCustom* event) {
    auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
    if (!response) {
        return;
    }
    const ValueMap& reply = response->result;
    auto field = [&reply](const char* key) -> const Value& { return valueForKey(reply, key); };
    if (field("action").asString() != APPLY_ACTION_QUERY) {
        return;
    }
    const int code = field("code").asInt();
    if (code != 200 && code != 503) {
        return;
    }
    if (const Value* user = findValue(reply, "user")) {
        SlotsController* controller = SlotsController::getInstance();
        const Balances before = balancesOf(controller->getMe());
        controller->parseMe(user->asValueMap());
        const Balances after = balancesOf(controller->getMe());
        postIfRaised("MSG_COIN_PURCHASED_OK", increase(before.coins, after.coins));
        postIfRaised("MSG_UPDATE_BOMB_COUNT", increase(before.bomb, after.bomb));
        postIfRaised("MSG_UPDATE_WILD_COUNT", increase(before.wildSpell, after.wildSpell));
        postIfRaised("MSG_UPDATE_BOOST5_COUNT", increase(before.boost5, after.boost5));
    }
    const std::string sku = field("sku").asString();
    PaymentClient::getInstance()->consume(sku);
    send_ga_ecommerce(sku, field("transactionId").asString(), field("category").asString(),
                      field("realPrice").asFloat());
}

void GameScene::onConsumeFinished(PaymentResponse*) {
    consumeIfAny();
}

void GameScene::onDisconnect(engine::EventCustom*) {
    showConnectionDialog(false);
}

void GameScene::onKick(engine::EventCustom*) {
    showConnectionDialog(true);
}

void GameScene::showConnectionDialog(bool kicked) {
    if (theme && theme->getLiveRoom()) {
        theme->getLiveRoom()->joined = false;
    }
    const int tag = kicked ? KICKED_DLG_TAG : NETWORK_ERROR_DLG_TAG;
    if (getChildByTag(tag)) {
        return;
    }
    const ShellScreens& screens = shellScreens();
    const auto& factory = kicked ? screens.kickedDlg : screens.networkErrorDlg;
    DialogLayer* dialog = factory ? factory(lobbyValue, theme) : nullptr;
    if (!dialog) {
        engine::log("GameScene", "no %s dialog could be opened", kicked ? "kicked" : "connection-lost");
        return;
    }
    addChild(dialog, kicked ? KICKED_DLG_Z : NETWORK_ERROR_DLG_Z, tag);
}

void GameScene::onBalanceRoom(engine::EventCustom* event) {
    LiveRoomInfo* room = theme ? theme->getLiveRoom() : nullptr;
    auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
    if (!room || !response) {
        return;
    }
    const ValueMap& push = response->result;
    auto field = [&push](const char* key) -> const Value& { return valueForKey(push, key); };
    const bool playingThisRoom = room->liveState == 1 && field("roomLivingId").asString() == room->id;
    if (!playingThisRoom && room->liveState != 2) {
        return;
    }
    room->myPoints = field("points").asInt();
    room->historyId = field("historyId").asInt();
    room->myRank = field("rank").asInt();
    room->myPrize = field("prize").asLongLong();
    room->liveState = 0;
    engine::NotificationCenter::getInstance()->postNotification("MSG_ON_LIVE_ROOM_BALANCE");
}

} // namespace slots_kelvo
