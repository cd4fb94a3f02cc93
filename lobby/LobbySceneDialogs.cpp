// The lobby scene's dialogs: the busy dialog, the stores and the other
// openers, and the back key that opens the exit dialog while no dialog is open.
#include "lobby/LobbyScene.h"

#include "app/DialogLayer.h"
#include "dialogs/ExitDlg.h"
#include "dialogs/FreeCoinResultPicture.h"
#include "dialogs/LoadingLayer.h"
#include "dialogs/UpgradeDlg.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationPayload.h"
#include "engine/input/EventListenerKeyboard.h"
#include "lobby/LobbyExtras.h"
#include "lobby/LobbyState.h"
#include "state/ShopItem.h"

namespace slots_kelvo {

namespace {

const char* const kLogTag = "lobby";
// The spell store a house ad opens, on its bomb tab.
const char* const kSpellShopSource = "ads";
constexpr int kSpellShopTab = 10002;

} // namespace

bool LobbyScene::addDialog(DialogLayer* dialog, int z, int tag) {
    if (!dialog) {
        return false;
    }
    addChild(dialog, z, tag);
    return true;
}

void LobbyScene::addBackKeyListener() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::KEY_BACK) {
            showExitDlg();
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void LobbyScene::onDialogShown(const engine::NotificationPayload&) {
    ++LobbyState::openDialogCount;
    // The dialog adds its own back-key listener once this post returns.
    getEventDispatcher()->removeEventListenersForType(engine::Event::Type::KEYBOARD);
}

void LobbyScene::onDialogDismissed(const engine::NotificationPayload&) {
    --LobbyState::openDialogCount;
    if (LobbyState::openDialogCount <= 0) {
        addBackKeyListener();
    }
}

void LobbyScene::showExitDlg() {
    if (!addDialog(ExitDlg::create())) {
        engine::log(kLogTag, "the exit dialog could not be built");
    }
}

void LobbyScene::showLoading(const engine::NotificationPayload& closable) {
    showLoading(closable.isInt() && closable.asInt() > 0);
}

void LobbyScene::showLoading(bool closable) {
    if (getChildByTag(BUSY_DIALOG_TAG)) {
        return;
    }
    if (!addDialog(LoadingLayer::create(closable), DIALOG_Z, BUSY_DIALOG_TAG)) {
        engine::log(kLogTag, "no busy dialog could be built");
    }
}

void LobbyScene::dismissLoading(const engine::NotificationPayload&) { dismissLoading(); }

void LobbyScene::dismissLoading() {
    if (auto* busy = dynamic_cast<DialogLayer*>(getChildByTag(BUSY_DIALOG_TAG))) {
        busy->exit(true);
    }
}

void LobbyScene::showSpellShop(const engine::NotificationPayload&) {
    LobbyExtras::get().openSpellShop(this, kSpellShopSource, kSpellShopTab);
}

void LobbyScene::showCoinShop(const engine::NotificationPayload& source) {
    LobbyExtras::get().openCoinShop(this, source.asText());
}

void LobbyScene::showFreeCoinFailedDlg(const engine::NotificationPayload& outcome) {
    // The play screen and the lobby show the same picture for an outcome.
    LobbyExtras::get().openFreeCoinResult(this, freeCoinResultPicture(outcome.asInt()));
}

void LobbyScene::showSopInfoDlg(const engine::NotificationPayload&) { LobbyExtras::get().openSopInfo(this); }

void LobbyScene::showRateUs(const engine::NotificationPayload&) { LobbyExtras::get().openRateUs(this); }

void LobbyScene::showBuySingleItem(const engine::NotificationPayload& item) {
    LobbyExtras::get().openSingleItemBuy(this, dynamic_cast<ShopItem*>(item.asObject()));
}

void LobbyScene::showUpgradeDlg(const engine::NotificationPayload&) {
    if (!addDialog(UpgradeDlg::create(true))) {
        // Without the prompt the arrival goes on as if it had been closed.
        engine::log(kLogTag, "the upgrade dialog could not be built");
        showFacebookTipDlgIfNeed(engine::NotificationPayload());
    }
}

} // namespace slots_kelvo
