/*
 * Ties a scene to the payment, connection and tournament events: the constructor registers the
 * listeners with the scene as their target, and the destructor removes them by that target. A lost
 * connection or a kick ends in showConnectionDialog, which marks the room as left before it looks
 * at dialogs; a settlement is checked against the room, stored in it and then announced. The
 * purchase handlers registered here work on static state, so a replay begun under one scene can go
 * on under the next.
 */
#include "app/GameScene.h"

#include "app/DialogLayer.h"
#include "app/ShellScreens.h"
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
#include "state/SlotTheme.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

GameScene* GameScene::create(SlotTheme* theme, int lobbyValue) {
    auto* scene = new GameScene();
    return engine::autoreleasedOrNull(scene, scene->init(theme, lobbyValue));
}

GameScene::GameScene() {
    listen(PaymentClient::QUERY_INVENTORY_FINISHED, &GameScene::onQueryInventoryFinished);
    listen("applyPurchaseCB", &GameScene::onApplyPurchaseFinished);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Registered by hand because onConsumeFinished takes the payment response itself, while listen
    // accepts only handlers that take the event.
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(PaymentClient::CONSUME_FINISHED,
                                            [this](engine::EventCustom* event) {
                                                onConsumeFinished(static_cast<PaymentResponse*>(event->getUserData()));
                                            }),
        this);
    listen("connectCB", &GameScene::onConnected);
    listen(PaymentClient::PAYMENT_READY, &GameScene::onPaymentReady);
    listen("onDisconnect", &GameScene::onDisconnect);
    listen("onKick", &GameScene::onKick);
    listen("onBalanceRoom", &GameScene::onBalanceRoom);
}

GameScene::~GameScene() {
    theme = nullptr;
    // The listener closures hold a raw `this`, so none may stay registered once the scene is gone.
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

void GameScene::onDisconnect(engine::EventCustom*) {
    showConnectionDialog(false);
}

void GameScene::onKick(engine::EventCustom*) {
    showConnectionDialog(true);
}

void GameScene::showConnectionDialog(bool kicked) {
    // Done before the duplicate check, so the flag is cleared even when the dialog is already
    // open.
    if (theme && theme->getLiveRoom()) {
        theme->getLiveRoom()->joined = false;
    }
    // Separate tags let both dialogs exist together: a disconnect adds tag 100000 at z 18, and a
    // kick after it finds no child 100001 and adds its own at z 19, above the first. A second
    // disconnect meanwhile finds 100000 and adds nothing.
    const int tag = kicked ? KICKED_DLG_TAG : NETWORK_ERROR_DLG_TAG;
    if (getChildByTag(tag)) {
        return;
    }
    const ShellScreens& screens = shellScreens();
    const auto& factory = kicked ? screens.kickedDlg : screens.networkErrorDlg;
    // An empty factory and a factory that returns null end the same way, in the log line below.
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
    // A settlement belongs to the room it settles: another room's never
    // stands for this one's, not even while this one waits for its own.
    const bool awaited = room->liveState == 1 || room->liveState == 2;
    if (!awaited || field("roomLivingId").asString() != room->id) {
        return;
    }
    room->myPoints = field("points").asInt();
    room->historyId = field("historyId").asLongLong();
    room->myRank = field("rank").asInt();
    room->myPrize = field("prize").asLongLong();
    // Leaving states 1 and 2 also shuts out repeats: a push taken in state 2 sets 0, and the same
    // push arriving again fails the `awaited` test.
    room->liveState = 0;
    // Posted last, so that observers reading the room find the settled values.
    engine::NotificationCenter::getInstance()->postNotification("MSG_ON_LIVE_ROOM_BALANCE");
}

} // namespace slots_kelvo
