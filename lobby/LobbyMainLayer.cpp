#include "lobby/LobbyMainLayer.h"

#include "app/Loading.h"
#include "core/Utils.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyScene.h"
#include "state/Me.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

LobbyScene* LobbyMainLayer::createScene(int lobbyValue, PendingAction action) {
    auto* layer = new LobbyMainLayer();
    layer = engine::autoreleasedOrNull(layer, layer->init());
    LobbyScene* scene = layer ? LobbyScene::create(lobbyValue, action) : nullptr;
    if (!scene) {
        return nullptr;
    }
    scene->addChild(layer, 0, TAG);
    return scene;
}

bool LobbyMainLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);

    // Pictures and buttons whose art is missing are left out.
    if (auto* banner = engine::Sprite::create("lobby_banner.png")) {
        banner->setPosition(centre.x, centre.y + 300);
        addChild(banner);
    }
    const std::string playerLine = getPlayerLine();
    // Scripted runs read who reached the lobby from the log.
    engine::log("lobby", "%s", playerLine.c_str());
    playerLabel = engine::Label::createWithTTF(playerLine, "arial.ttf", 48);
    playerLabel->setPosition(centre.x, centre.y + 120);
    addChild(playerLabel);

    if (auto* reload = engine::MenuItemImage::create("bt_reconnect_nor.png", "bt_reconnect_hl.png",
                                                     [this](engine::Ref* sender) { btnCallback(sender); })) {
        reload->setTag(RELOAD_BUTTON_TAG);
        reload->setPosition(centre.x, centre.y - 120);
        auto* menu = engine::Menu::create({reload});
        menu->setPosition(0, 0);
        addChild(menu);
    }
    return true;
}

std::string LobbyMainLayer::getPlayerLine() const {
    const Me* me = SlotsController::getInstance()->getMe();
    if (!me) {
        return "Not logged in";
    }
    return "Player " + me->deviceId + "   Level " + Utils::to_string(me->xpLevel) + "   Coins " +
           Utils::toStringWithComma(me->coins);
}

void LobbyMainLayer::btnCallback(engine::Ref* sender) {
    engine::SimpleAudioEngine::getInstance()->playEffect("press_button.mp3");
    auto* item = static_cast<engine::Node*>(sender);
    if (item->getTag() == RELOAD_BUTTON_TAG) {
        Loading::goToLobby(-1, nullptr, PENDING_ACTION_NONE);
    }
}

} // namespace slots_kelvo
