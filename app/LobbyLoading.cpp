// The lobby mode of the loading screen: common resources, the social step,
// the login, the level table and the common configuration.
#include "app/DialogLayer.h"
#include "app/Loading.h"
#include "app/PreloadResources.h"
#include "app/ShellScreens.h"
#include "app/platform/PaymentClient.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "social/Facebook.h"
#include "social/FetchEvent.h"
#include "social/GraphUser.h"
#include "social/PhotoLoader.h"
#include "social/Session.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

constexpr int kLoginStepWeight = 5;
constexpr int kLoginWeightMax = 30;
constexpr int kResWeightMax = 30;
constexpr int kLevelsAsked = 9;
constexpr int kProfilePictureSize = 128;

// A reply's "code"; -1 when it has none.
int codeOf(const engine::EventCustom* event) {
    auto* response = static_cast<const SlotsKelvoResponse*>(event->getUserData());
    if (!response) {
        return -1;
    }
    const Value* code = findValue(response->result, "code");
    return code ? code->asInt() : -1;
}

const ValueMap& resultOf(const engine::EventCustom* event) {
    static const ValueMap none;
    auto* response = static_cast<const SlotsKelvoResponse*>(event->getUserData());
    return response ? response->result : none;
}

} // namespace

void Loading::loadLobby(int entryLobbyValue, SlotTheme* machine, PendingAction action) {
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    theme = machine;
    lobbyValue = entryLobbyValue;
    pendingAction = action;
    lobbyStartWeight = 10;
    loadLobbyLocalRes();
    lobbyQueuedWeight = 10;
    onLobbyProgress();
}

void Loading::loadLobbyLocalRes() {
    const PreloadResources resources = PreloadResources::fromFile(PRELOAD_RES_FILE);
    if (!resources.problem().empty()) {
        engine::log("Loading", "%s", resources.problem().c_str());
    }
    const auto& images = resources.entries("common", "image");
    const auto& armatures = resources.entries("common", "ExportJson");
    const auto& sheets = resources.entries("common", "plist");
    const auto& textures = resources.entries("common", "texture");
    lobbyResTotal = static_cast<int>(images.size() + armatures.size() + sheets.size());

    engine::TextureCache* textureCache = engine::Director::getInstance()->getTextureCache();
    // A load that completes after the layer is gone counts for nothing.
    auto counted = [this] {
        return [lifeline = lifeline] {
            if (Loading* layer = *lifeline) {
                layer->onLobbyLocalResLoaded();
            }
        };
    };
    for (const std::string& image : images) {
        textureCache->addImageAsync(image, [done = counted()](engine::Texture2D*) { done(); });
    }
    for (const std::string& armature : armatures) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(armature,
                                                                             [done = counted()](float) { done(); });
    }
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (i >= textures.size()) {
            // A sheet without its texture still counts, so the loading ends.
            engine::log("Loading", "%s lists no texture for %s", PRELOAD_RES_FILE, sheets[i].c_str());
            post(&Loading::onLobbyLocalResLoaded);
            continue;
        }
        const std::string sheet = sheets[i];
        textureCache->addImageAsync(textures[i], [sheet, done = counted()](engine::Texture2D* texture) {
            if (texture) {
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, texture);
            }
            done();
        });
    }
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    for (const std::string& music : resources.entries("common", "music")) {
        audio->preloadBackgroundMusic(music);
    }
    for (const std::string& effect : resources.entries("common", "effect")) {
        audio->preloadEffect(effect);
    }
    // Nothing to count: the resources are all in, go on at once.
    if (lobbyResTotal == 0) {
        lobbyResWeight = kResWeightMax;
        post(&Loading::tryFbConnect);
    }
}

void Loading::onLobbyLocalResLoaded() {
    ++lobbyResLoaded;
    lobbyResWeight = static_cast<int>(static_cast<float>(lobbyResLoaded) / static_cast<float>(lobbyResTotal) *
                                      static_cast<float>(kResWeightMax));
    onLobbyProgress();
    if (lobbyResWeight == kResWeightMax) {
        tryFbConnect();
    }
}

void Loading::tryFbConnect() {
    const std::string facebookId = SlotsController::getInstance()->getFacebookId();
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    const bool opened = session && session->isOpened();
    if (facebookId.empty()) {
        if (opened) {
            session->close();
        }
        tryConnect("");
    } else if (opened) {
        vorn::facebook::Facebook::getInstance()->fetchUserDetails(nullptr);
    } else {
        tryConnect(facebookId);
    }
}

void Loading::retryFbConnect() {
    vorn::facebook::Facebook::getInstance()->fetchUserDetails(nullptr);
}

void Loading::skipFbConnect() {
    tryConnect(SlotsController::getInstance()->getFacebookId());
}

void Loading::tryConnect(const std::string& facebookId) {
    loginWeight = 0;
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    if (client->isConnected()) {
        client->getUserInformation();
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    client->setAccount(controller->getDeviceId().c_str(), facebookId.c_str(), controller->getRegistrationId().c_str());
    client->connect();
}

void Loading::listenToLobbyEvents() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto listen = [this, dispatcher](const char* name, void (Loading::*handler)(engine::EventCustom*)) {
        dispatcher->addEventListenerWithSceneGraphPriority(
            engine::EventListenerCustom::create(name, [this, handler](engine::EventCustom* e) { (this->*handler)(e); }),
            this);
    };
    for (const char* step : {"resolveGateCB", "gateSuccessCB", "queryEntrySuccessCB", "connectorSuccessCB",
                             "entrySuccessCB"}) {
        listen(step, &Loading::onLoginStep);
    }
    listen("connectCB", &Loading::onConnect);
    listen("getUserInformationCB", &Loading::onGetUserInformation);
    listen("getLevelInformationCB", &Loading::onGetLevelInformation);
    listen(PaymentClient::PAYMENT_READY, &Loading::onPaymentReady);
    listen("getCommonConfigureCB", &Loading::onGetCommonConfigure);
    listen(vorn::facebook::FacebookUserDetailDidFetchNotification, &Loading::onUserDetailFetched);
}

bool Loading::countLoginStep(const engine::EventCustom* event) {
    if (codeOf(event) != 200) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
        return false;
    }
    loginWeight = std::min(loginWeight + kLoginStepWeight, kLoginWeightMax);
    onLobbyProgress();
    return true;
}

void Loading::onLoginStep(engine::EventCustom* event) {
    countLoginStep(event);
}

void Loading::onConnect(engine::EventCustom* event) {
    const int code = codeOf(event);
    if (code == 200) {
        SlotsController* controller = SlotsController::getInstance();
        controller->parseMe(valueForKey(resultOf(event), "user").asValueMap());
        const int level = controller->getMe() ? controller->getMe()->xpLevel : 0;
        ValueVector levels;
        for (int i = 0; i < kLevelsAsked; ++i) {
            levels.push_back(Value(level + i));
        }
        SlotsKelvoClient::getInstance()->getLevelInformation(levels);
        PaymentClient* payments = PaymentClient::getInstance();
        if (payments->isPaymentReady()) {
            payments->queryInventory();
        }
        return;
    }
    const ShellScreens& screens = shellScreens();
    if (code == 501) {
        showDialogOnParent(screens.upgradeDlg ? screens.upgradeDlg(false) : nullptr, DIALOG_Z, -1);
    } else if (code == 502) {
        showDialogOnParent(screens.maintainDlg ? screens.maintainDlg() : nullptr, DIALOG_Z, -1);
    } else {
        onError(THEME_PACKAGE_ERROR_NETWORK);
    }
}

void Loading::onGetUserInformation(engine::EventCustom* event) {
    if (codeOf(event) != 200) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
        return;
    }
    SlotsController::getInstance()->parseMe(valueForKey(resultOf(event), "user").asValueMap());
    loginWeight = kLoginWeightMax;
    onLobbyProgress();
    SlotsKelvoClient::getInstance()->getCommonConfigure();
}

void Loading::onGetLevelInformation(engine::EventCustom* event) {
    // Counted as a login step first, then applied: a failure reports twice.
    countLoginStep(event);
    if (codeOf(event) != 200) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
        return;
    }
    SlotsController::getInstance()->parseLevelInfo(valueForKey(resultOf(event), "levels").asValueVector(), true);
    SlotsKelvoClient::getInstance()->getCommonConfigure();
}

void Loading::onGetCommonConfigure(engine::EventCustom* event) {
    if (codeOf(event) != 200) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
        return;
    }
    SlotsController::getInstance()->parseCommonConfig(valueForKey(resultOf(event), "commonConfigure").asValueMap());
    commonConfigWeight = 20;
    onLobbyProgress();
}

void Loading::onPaymentReady(engine::EventCustom*) {
    if (SlotsKelvoClient::getInstance()->isConnected()) {
        PaymentClient::getInstance()->queryInventory();
    }
}

void Loading::onUserDetailFetched(engine::EventCustom* event) {
    if (vorn::facebook::FetchEvent::errorCode(event) != 0) {
        const auto& factory = shellScreens().fbReconnectDlg;
        if (DialogLayer* prompt = factory ? factory() : nullptr) {
            addChild(prompt);
        } else {
            // Without the prompt the only way on is the login without the social details.
            engine::log("Loading", "no social reconnect prompt: logging in with the stored id");
            skipFbConnect();
        }
        return;
    }
    vorn::facebook::GraphUser* user = vorn::facebook::Facebook::getInstance()->getUser();
    const std::string id = user ? user->getId() : SlotsController::getInstance()->getFacebookId();
    SlotsController::getInstance()->saveFacebookId(id);
    tryConnect(id);
    vorn::facebook::PhotoLoader::getInstance()->download(id, kProfilePictureSize);
}

} // namespace slots_kelvo
