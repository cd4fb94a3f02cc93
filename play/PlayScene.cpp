#include "play/PlayScene.h"

#include "app/Loading.h"
#include "core/SpinResult.h"
#include "engine/base/CreateHelper.h"
#include "engine/runtime/Director.h"
#include "play/PlayScreenState.h"
#include "play/SlotsSymbolLayer.h"
#include "play/SymbolLineLayer.h"
#include "play/SymbolSprite.h"
#include "server/SlotsKelvoClient.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

PlayScene* PlayScene::createScene(SlotTheme* theme, int lobbyValue) {
    SlotTheme* known = theme ? SlotsController::getInstance()->getThemeByTag(theme->tag) : nullptr;
    PlayScreenState::theme = known ? known : theme;
    PlayScreenState::lobbyValue = lobbyValue;
    PlayScene* scene = create();
    if (!scene) {
        return nullptr;
    }
    SlotsSymbolLayer* reels = SlotsSymbolLayer::create();
    if (!reels) {
        return nullptr;
    }
    scene->addChild(reels);
    scene->addChild(SymbolLineLayer::create(), LINE_LAYER_Z, LINE_LAYER_TAG);
    return scene;
}

PlayScene* PlayScene::create() {
    auto* scene = new PlayScene();
    return engine::autoreleasedOrNull(scene, scene->init());
}

PlayScene::PlayScene() {
    PlayScreenState::sessionWin = 0;
    PlayScreenState::shownCoins = 0;
    PlayScreenState::targetCoins = 0;
    PlayScreenState::shownLevel = 0;
    PlayScreenState::shownExp = 0;
    PlayScreenState::bombCount = 0;
    PlayScreenState::wildCount = 0;
    PlayScreenState::boost5Count = 0;
    PlayScreenState::multiplier = 1;
    PlayScreenState::wildSpellArmed = false;
    PlayScreenState::quitting = false;
    theme = PlayScreenState::theme;
    lobbyValue = PlayScreenState::lobbyValue;
}

PlayScene::~PlayScene() {
    PlayScreenState::spinState = 0;
    PlayScreenState::keepSpinResult(nullptr);
    PlayScreenState::sessionWin = 0;
    if (PlayScreenState::theme) {
        PlayScreenState::theme->freeSpinGift = nullptr;
    }
    PlayScreenState::theme = nullptr;
    PlayScreenState::lobbyValue = -1;
    PlayScreenState::reelSprites.clear();
    PlayScreenState::reelWindowOrigin = engine::Vec2();
    PlayScreenState::multiplier = 1;
    PlayScreenState::wildSpellArmed = false;
}

bool PlayScene::init() {
    if (!GameScene::init(PlayScreenState::theme, PlayScreenState::lobbyValue)) {
        return false;
    }
    PlayScreenState::useLayout(SlotsController::isIpad());
    return true;
}

void PlayScene::onEnter() {
    GameScene::onEnter();
}

void PlayScene::onExit() {
    GameScene::onExit();
}

void PlayScene::prepareToQuit() {
    PlayScreenState::quitting = true;
    SlotTheme* played = PlayScreenState::theme;
    if (played && played->getLiveRoom()) {
        SlotsKelvoClient::getInstance()->quitRoom();
        SlotsKelvoClient::getInstance()->unregisterBalanceRoomListener();
        played->setLiveRoom(nullptr);
    }
    if (played) {
        Loading::unloadResource(played->tag);
    }
    Loading::unloadResource("playcom");
    engine::Director::getInstance()->popToRootScene();
}

} // namespace slots_kelvo
